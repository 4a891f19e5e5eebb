#pragma once
// Runs a delay card block's children once a number of seconds of battle time have passed: its first
// group with the card's values as they were when the block ran, its second group with the card's
// values at the end of the delay. It keeps the battle busy until then.
#include "engine/core/ref_obj.h"
#include "game/rules/board/dungeon_logic_obj.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_block_base.h"

class DskDelayLogicObj : public DskDungeonLogicObj {
  VYR_DECLARE_CLASS(DskDelayLogicObj)
 public:
  DskDelayLogicObj() = default;
  DskDelayLogicObj(DskCardBlockBase* block, const DskCardContext& context, DskCardBlockBase::EffectOrigin effectOrigin,
                   float delay);

  // Counts down by the arena's scaled step; at 0 or below runs the children and is done.
  void Update(float dt, DskDungeon* arena) override;
  bool IsFinished(DskDungeon*) override { return done; }
  // Plays of the same card by the same hero wait for it.
  bool UsesCardContext(const DskCardContext& context) override;
  bool IsBusy() override { return true; }

  Vyr::WeakRef block;
  DskCardContextCache contextCache;
  DskCardBlockBase::EffectOrigin effectOrigin;
  float remaining = 0.0f;
  bool done = false;

 private:
  void RunBlocks();
};
