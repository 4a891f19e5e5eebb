/*
 * Runs the shared conversion in step with the other peers. Update first handles the barrier, which
 * can end the state, and only then waits for the start condition or advances the steps.
 * ProcessMessage feeds the same barrier and calls Update, so a state change can come from a frame
 * or from a message, and ended_ lets only the first one through.
 */
#include "game/rules/coop_net/artifact_convert_battle_state_multi.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/state_sync_controller.h"
#include "game/rules/torments/torment_influences_battle_state.h"

namespace {
Vyr::RefObj* MakeMulti() { return new DskArtifactConvertBattleStateMulti(); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskArtifactConvertBattleStateMulti, "DskArtifactConvertBattleStateMulti", nullptr, &MakeMulti,
                    nullptr, nullptr, VYR_BASE(DskArtifactConvertBattleStateMulti, DskArtifactConvertBattleStateBase))

DskArtifactConvertBattleStateMulti::DskArtifactConvertBattleStateMulti() = default;

DskArtifactConvertBattleStateMulti::~DskArtifactConvertBattleStateMulti() = default;

void DskArtifactConvertBattleStateMulti::OnEnterState(DskBattleControllerBase* controller) {
  // The base call sets the duration that Update compares with elapsed before it announces the
  // barrier.
  DskArtifactConvertBattleStateBase::OnEnterState(controller);
  barrier_ = std::make_unique<DskBattleBarrier>(kBarrierTimeout, kBarrierId);
}

void DskArtifactConvertBattleStateMulti::Update(float step, DskBattleControllerBase* base) {
  // SetState may drop the controller's reference to this state, so this one keeps it alive until
  // Update returns.
  Vyr::StrongRef<DskArtifactConvertBattleStateMulti> held(this);
  auto* controller = Vyr::Cast<DskBattleControllerMulti>(base);
  if (!controller || !barrier_ || ended_) return;
  // The clock only runs once started is set and the duration is at least 1.0, so a peer never
  // announces itself before its sequence began.
  if (elapsed >= duration && !barrier_->sent) barrier_->Send(controller);
  switch (barrier_->Update(controller, step)) {
    case DskBattleBarrier::PASSED:
      ended_ = true;
      controller->SetState(new DskTormentInfluencesBattleState());
      return;
    case DskBattleBarrier::TIMED_OUT:
      ended_ = true;
      Vyr::Log(Vyr::LOG_ERROR, "DskArtifactConvertBattleStateMulti::Update -> Timeouted");
      controller->SetState(new DskEndBattleState(END_ERROR, BATTLE_ERROR_ARTIFACT_CONVERT_BARRIER));
      return;
    default:
      break;
  }
  DskDungeon* arena = controller->GetArena();
  if (started) {
    elapsed += step;
    if (!controller->IsDisconnectDecisionPending()) UpdateSteps(step, controller);
    return;
  }
  DskStateSyncController* sync = controller->GetStateSyncController();
  // A missing arena counts as still. Once set, started stays set, and stepping begins with the
  // next Update.
  if (sync && sync->AreAllPeersInState(this) && !(arena && arena->IsBusy())) started = true;
}

int32_t DskArtifactConvertBattleStateMulti::ProcessMessage(Vyr::MultiplayerMessage* message,
                                                           DskBattleControllerBase* base) {
  auto* controller = Vyr::Cast<DskBattleControllerMulti>(base);
  // The empty check comes first because the type is read from byte 0.
  if (!controller || message->GetBytes().empty() || message->GetBytes()[0] != STATE_MESSAGE_BARRIER)
    return MESSAGE_NOT_MINE;
  Vyr::StrongRef<DskArtifactConvertBattleStateMulti> held(this);
  if (barrier_) barrier_->ProcessMessage(*message, controller);
  // A step of 0 acts on a confirmation at once without moving any clock.
  Update(0, controller);
  return MESSAGE_HANDLED;
}
