/*
 * Plays the reveal for its computed length and then moves on: entering the state queues the reveal
 * and stores its duration, which Update compares with the elapsed time.
 */
#include "game/rules/battle/monster_prepare_battle_state_single.h"

#include <climits>

#include "engine/core/class_registry.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/player_prepare_battle_state.h"

VYR_IMPLEMENT_CLASS(DskMonsterPrepareBattleStateSingle, "DskMonsterPrepareBattleStateSingle", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterPrepareBattleStateSingle>, nullptr, nullptr,
                    VYR_BASE(DskMonsterPrepareBattleStateSingle, DskMonsterPrepareBattleStateBase))

void DskMonsterPrepareBattleStateSingle::OnEnterState(DskBattleControllerBase* controller) {
  duration = StartIntentReveal(controller->GetArena());
}

void DskMonsterPrepareBattleStateSingle::Update(float step, DskBattleControllerBase* controller) {
  // The base call comes first because it adds this step to elapsed, which the next line tests.
  // With intents of two classes the duration is 1.0 second, and without an arena it is 0.5.
  DskMonsterPrepareBattleStateBase::Update(step, controller);
  if (elapsed >= duration) controller->SetState(new DskPlayerPrepareBattleState());
}
