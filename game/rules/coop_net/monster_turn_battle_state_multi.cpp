/*
 * Plays the co-op monster turn one monster at a time. Each Update looks at the barrier, waits
 * until the board and the monsters' actions are at rest, then either starts the next monster or,
 * with none left, reports this peer at the barrier. Barrier messages run the same Update, and
 * ended_ stops it once a following state has been set. OnBecameServer rebuilds actingMonster and
 * windDown from the running actions, so the turn can go on under a new server.
 */
#include "game/rules/coop_net/monster_turn_battle_state_multi.h"

#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/influence_battle_state_multi.h"
#include "game/rules/coop_net/remote_config_controller.h"
#include "game/rules/coop_net/state_sync_controller.h"
#include "game/rules/monsters/monster_battle_features.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

// Co-op monsters hurry only when every connected player has the setting on.
float CoopSpeedFactor(DskBattleControllerBase* controller) {
  // Without a co-op controller or its remote config, the speed stays at the normal 1.
  auto* multi = Vyr::Cast<DskBattleControllerMulti>(controller);
  DskRemoteConfigController* config = multi ? multi->GetRemoteConfigController() : nullptr;
  return config && config->AllPeersEnabled() ? DskMonsterTurnBattleStateBase::kFastSpeed : 1.0f;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterTurnBattleStateMulti, "DskMonsterTurnBattleStateMulti", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterTurnBattleStateMulti>, nullptr, nullptr,
                    VYR_BASE(DskMonsterTurnBattleStateMulti, DskMonsterTurnBattleStateBase))

DskMonsterTurnBattleStateMulti::DskMonsterTurnBattleStateMulti() = default;

DskMonsterTurnBattleStateMulti::~DskMonsterTurnBattleStateMulti() = default;

void DskMonsterTurnBattleStateMulti::OnEnterState(DskBattleControllerBase* controller) {
  EnterTurn(controller);
  barrier_ = std::make_unique<DskBattleBarrier>(kBarrierTimeout, kBarrierId);
  SetSpeedFactor(controller->GetArena(), CoopSpeedFactor(controller));
}

void DskMonsterTurnBattleStateMulti::Update(float step, DskBattleControllerBase* base) {
  // Keeps this state alive through SetState, which may release the controller's reference to it.
  Vyr::StrongRef<DskMonsterTurnBattleStateMulti> held(this);
  auto* controller = Vyr::Cast<DskBattleControllerMulti>(base);
  if (!controller || ended_) return;
  WindDown(step);
  DskDungeon* arena = controller->GetArena();
  // Set again at each update, so a setting changed or a player joining or leaving during the turn
  // changes the speed at once.
  SetSpeedFactor(arena, CoopSpeedFactor(controller));
  // Checked ahead of the waits below, so a busy arena can't hold back a pass or a timeout.
  switch (barrier_->Update(controller, step)) {
    case DskBattleBarrier::PASSED:
      ended_ = true;
      controller->SetState(new DskInfluenceBattleStateMulti(DskInfluenceBattleStateBase::PHASE_AFTER_MONSTERS));
      return;
    case DskBattleBarrier::TIMED_OUT:
      ended_ = true;
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterTurnBattleStateMulti::Update -> Timeouted");
      controller->SetState(new DskEndBattleState(END_ERROR, BATTLE_ERROR_MONSTER_TURN_BARRIER));
      return;
    default:
      break;
  }
  if (!arena || arena->IsBusy()) return;
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  // Pending actions count as well as running ones: between two actions a monster may run nothing
  // and still not be finished.
  for (DskMonsterObj* monster : monsters)
    if (monster->GetRunningAction() || !monster->GetPendingActions().empty()) return;
  DskMonsterObj* next = FindNextMonster(controller);
  if (!next) {
    // Each peer decides this from its own board, clients included, and the sent check keeps later
    // updates from reporting again.
    if (!barrier_->sent) barrier_->Send(controller);
    return;
  }
  DskStateSyncController* sync = controller->GetStateSyncController();
  // HasActingMonster keeps a second monster from starting while one still has the turn.
  if (sync && sync->AreAllPeersInState(this) && controller->IsServer() && !HasActingMonster()) {
    StartMonster(next, arena);
    // Looks at the new situation at once instead of at the next frame; the zero step keeps this
    // frame's time from counting twice.
    Update(0, controller);
  }
}

int32_t DskMonsterTurnBattleStateMulti::ProcessMessage(Vyr::MultiplayerMessage* message,
                                                       DskBattleControllerBase* base) {
  auto* controller = Vyr::Cast<DskBattleControllerMulti>(base);
  // The emptiness test has to precede the look at the first byte. Messages of another kind are
  // left to other handlers.
  if (!controller || message->GetBytes().empty() || message->GetBytes()[0] != STATE_MESSAGE_BARRIER)
    return MESSAGE_NOT_MINE;
  Vyr::StrongRef<DskMonsterTurnBattleStateMulti> held(this);
  if (barrier_) barrier_->ProcessMessage(*message, controller);
  Update(0, controller);
  return MESSAGE_HANDLED;
}

void DskMonsterTurnBattleStateMulti::OnBecameServer(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  // What this peer held before is cleared first, so if no action is running there is no acting
  // monster and the next Update can start one.
  actingMonster.Reset();
  windDown = false;
  if (!arena) return;
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  // Sorted so that, if several monsters have a running action, the first by position is taken.
  DskMonsterObj::SortByPosition(monsters);
  for (DskMonsterObj* monster : monsters) {
    DskMonsterActionBase* running = monster->GetRunningAction();
    if (!running) continue;
    actingMonster = monster;
    // An action not of a monster feature is the intent itself: it winds down once it stops.
    const Vyr::ParentLink* link = running->FirstParentLink();
    // An action with no parent, or with a parent that isn't a monster feature, gives true; one
    // under a monster feature gives false.
    windDown = !(link && Vyr::Cast<DskMonsterFeatureBase>(link->parent));
    return;
  }
}

void DskMonsterTurnBattleStateMulti::OnExitState(DskBattleControllerBase* controller) { ExitTurn(controller); }
