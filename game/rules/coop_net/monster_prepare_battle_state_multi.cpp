/*
 * Steps the co-op intent phase forward by polling. Entering reopens the turns and makes the
 * barrier; Update waits for the peers, starts the reveal once, lets the base class play it, then
 * reports this peer at the barrier and follows the barrier's result into the next state. An
 * incoming barrier message goes to the same barrier and runs Update at once. OnEnterState has to
 * come first, because Update relies on the barrier made there.
 */
#include "game/rules/coop_net/monster_prepare_battle_state_multi.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/battle/player_prepare_battle_state.h"
#include "game/rules/battle/player_turn_states.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/state_sync_controller.h"

VYR_IMPLEMENT_CLASS(DskMonsterPrepareBattleStateMulti, "DskMonsterPrepareBattleStateMulti", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterPrepareBattleStateMulti>, nullptr, nullptr,
                    VYR_BASE(DskMonsterPrepareBattleStateMulti, DskMonsterPrepareBattleStateBase))

DskMonsterPrepareBattleStateMulti::DskMonsterPrepareBattleStateMulti() = default;
DskMonsterPrepareBattleStateMulti::~DskMonsterPrepareBattleStateMulti() = default;

void DskMonsterPrepareBattleStateMulti::OnEnterState(DskBattleControllerBase* controller) {
  if (DskDungeon* arena = controller->GetArena())
    for (DskCharacterObj* figure : arena->GetCharacters())
      if (figure->authoritative && figure->IsAlive())
        if (DskCharacterDungeonComponent* piles = figure->GetBattleComponent()) piles->SetTurnEnded(false, "");
  barrier_ = std::make_unique<DskBattleBarrier>(kBarrierTimeout, kBarrierId);
}

void DskMonsterPrepareBattleStateMulti::Update(float step, DskBattleControllerBase* base) {
  // SetState below can drop the controller's reference to this state, so this one keeps the object
  // alive until the method returns.
  Vyr::StrongRef<DskMonsterPrepareBattleStateMulti> held(this);
  auto* controller = Vyr::Cast<DskBattleControllerMulti>(base);
  if (!controller || ended_) return;
  // The flag limits the reveal to one start; later calls skip this block, so neither the intents
  // nor duration are set again.
  if (!intentsAssigned) {
    DskStateSyncController* sync = controller->GetStateSyncController();
    if (sync && sync->AreAllPeersInState(this)) {
      duration = StartIntentReveal(controller->GetArena());
      intentsAssigned = true;
    }
  }
  if (intentsAssigned) {
    DskMonsterPrepareBattleStateBase::Update(step, controller);
    // With a duration of 2, a call that leaves elapsed at 1.9 sends nothing and the next one to
    // reach 2 sends.
    if (elapsed >= duration && !barrier_->sent) barrier_->Send(controller);
  }
  switch (barrier_->Update(controller, step)) {
    case DskBattleBarrier::PASSED:
      // Set before SetState, so a further call to Update returns at the top and can't switch
      // states twice.
      ended_ = true;
      controller->SetState(new DskPlayerPrepareBattleState());
      break;
    case DskBattleBarrier::TIMED_OUT:
      ended_ = true;
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterPrepareBattleStateMulti::Update -> Timeouted");
      controller->SetState(new DskEndBattleState(END_ERROR, BATTLE_ERROR_MONSTER_PREPARE_BARRIER));
      break;
    default:
      break;
  }
}

int32_t DskMonsterPrepareBattleStateMulti::ProcessMessage(Vyr::MultiplayerMessage* message,
                                                          DskBattleControllerBase* base) {
  auto* controller = Vyr::Cast<DskBattleControllerMulti>(base);
  if (!controller || message->GetBytes().empty() || message->GetBytes()[0] != STATE_MESSAGE_BARRIER)
    return MESSAGE_NOT_MINE;
  Vyr::StrongRef<DskMonsterPrepareBattleStateMulti> held(this);
  if (barrier_) barrier_->ProcessMessage(*message, controller);
  // A zero step lets the message take effect now without advancing the reveal.
  Update(0, controller);
  return MESSAGE_HANDLED;
}
