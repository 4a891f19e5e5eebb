#pragma once
// Runs a card block's first child group once, at the next round change, with the context the block
// was executed with.
#include "engine/core/ref_obj.h"
#include "game/rules/board/dungeon_logic_obj.h"
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_block_base.h"

class DskTurnEndCardLogicObj : public DskDungeonLogicObj {
  VYR_DECLARE_CLASS(DskTurnEndCardLogicObj)
 public:
  DskTurnEndCardLogicObj() = default;
  // Waits for the round change with a snapshot of the context.
  DskTurnEndCardLogicObj(DskCardBlockBase* block, const DskCardContext& context,
                         DskCardBlockBase::EffectOrigin effectOrigin);

  // Any round change runs the children, once, and finishes the object; other events are ignored.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool IsFinished(DskDungeon*) override { return finished; }

  Vyr::WeakRef block;
  DskCardContextCache cache;
  DskCardBlockBase::EffectOrigin effectOrigin;
  bool finished = false;
};
