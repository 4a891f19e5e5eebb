#pragma once
// The monsters' turn of a single-player battle: the next monster starts once the last one is done and
// the arena is idle; influence phase 2 follows the last.
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/monster_turn_battle_state_base.h"

class DskMonsterTurnBattleStateSingle : public DskMonsterTurnBattleStateBase {
  VYR_DECLARE_CLASS(DskMonsterTurnBattleStateSingle)
 public:
  void OnEnterState(DskBattleControllerBase* controller) override;
  // Starts the next monster once the last one is done and the arena idle; then influence phase 2.
  void Update(float step, DskBattleControllerBase* controller) override;
  void OnExitState(DskBattleControllerBase* controller) override;
};
