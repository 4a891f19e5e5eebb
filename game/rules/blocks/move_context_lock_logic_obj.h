#pragma once
// Holds a card's context while a monster the card moved is on its way, and for at least half a
// second: plays of that card wait for it. It never keeps the battle busy by itself.
#include "engine/core/ref_obj.h"
#include "game/rules/board/dungeon_logic_obj.h"
#include "game/rules/board/card_context_cache.h"

class DskMonsterObj;

class DskMoveContextLockLogicObj : public DskDungeonLogicObj {
  VYR_DECLARE_CLASS(DskMoveContextLockLogicObj)
 public:
  static constexpr float kMinimumWait = 0.5f;

  DskMoveContextLockLogicObj() = default;
  DskMoveContextLockLogicObj(const DskCardContext& context, DskMonsterObj* monster);

  void Update(float dt, DskDungeon* arena) override { wait -= dt; }
  // Done once the monster is gone from the arena, or no move of it runs or waits and the wait is over.
  bool IsFinished(DskDungeon* arena) override;
  // The same play: the same hero and card instance.
  bool UsesCardContext(const DskCardContext& context) override;
  bool IsBusy() override { return false; }

  DskCardContextCache context;
  Vyr::WeakRef monster;
  float wait = kMinimumWait;
};
