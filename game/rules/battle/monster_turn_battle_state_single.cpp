/*
 * Connects the state callbacks of the single-player turn to the shared EnterTurn, RunTurn and
 * ExitTurn, adding no rules or data of its own.
 */
#include "game/rules/battle/monster_turn_battle_state_single.h"

#include "engine/core/class_registry.h"
#include "game/rules/battle/battle_controller_base.h"

VYR_IMPLEMENT_CLASS(DskMonsterTurnBattleStateSingle, "DskMonsterTurnBattleStateSingle", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterTurnBattleStateSingle>, nullptr, nullptr,
                    VYR_BASE(DskMonsterTurnBattleStateSingle, DskMonsterTurnBattleStateBase))

void DskMonsterTurnBattleStateSingle::OnEnterState(DskBattleControllerBase* controller) { EnterTurn(controller); }

void DskMonsterTurnBattleStateSingle::Update(float step, DskBattleControllerBase* controller) {
  // This call may give the controller its next state, so it should stay the last thing done here.
  RunTurn(step, controller);
}

void DskMonsterTurnBattleStateSingle::OnExitState(DskBattleControllerBase* controller) { ExitTurn(controller); }
