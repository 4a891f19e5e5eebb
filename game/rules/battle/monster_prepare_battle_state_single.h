#pragma once
// The monsters' intent choice of a single-player battle: the player prepare state follows once the
// reveal is over.
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/monster_prepare_battle_state_base.h"

class DskMonsterPrepareBattleStateSingle : public DskMonsterPrepareBattleStateBase {
  VYR_DECLARE_CLASS(DskMonsterPrepareBattleStateSingle)
 public:
  void OnEnterState(DskBattleControllerBase* controller) override;
  // Moves on to the player prepare state once the reveal is over.
  void Update(float step, DskBattleControllerBase* controller) override;
};
