/*
 * Runs the monsters' turn for one machine and for co-op. Both share the search for the next
 * monster, its start and the two-pass WindDown, with the acting monster and windDown as their
 * state. The single-player turn goes through RunTurn, which leaves for the influence state as soon
 * as no intent is left. The co-op turn has its own Update: the server starts the monsters, and
 * each peer reports at a barrier when it sees no intents left. That barrier, not the local board,
 * ends the co-op turn.
 */
#include "game/rules/battle/monster_turn_states.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/battle/influence_states.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/coop_net/remote_config_controller.h"
#include "game/rules/coop_net/state_sync_controller.h"
#include "game/rules/monsters/monster_battle_features.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/edges/game_edges.h"

namespace {

float FastMonsterTurnFactor() {
  // Without a game object the monsters act at normal speed.
  IDskGame* game = DskGameEdges::Game();
  return game && game->GetDuskvaneData().settings.fastMonsterTurn ? DskMonsterTurnBattleStateBase::kFastSpeed : 1.0f;
}

void SetSpeedFactor(DskDungeon* arena, float factor) {
  if (arena) arena->monsterSpeedFactor = factor;
}

// Co-op monsters hurry only when every connected player has the setting on.
float CoopSpeedFactor(DskBattleControllerBase* controller) {
  // A controller of another kind, or one without a remote config controller, gives normal speed.
  auto* multi = Vyr::Cast<DskBattleControllerMulti>(controller);
  DskRemoteConfigController* config = multi ? multi->GetRemoteConfigController() : nullptr;
  return config && config->AllPeersEnabled() ? DskMonsterTurnBattleStateBase::kFastSpeed : 1.0f;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterTurnBattleStateBase, "DskMonsterTurnBattleStateBase", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskMonsterTurnBattleStateBase, DskBattleState))
VYR_IMPLEMENT_CLASS(DskMonsterTurnBattleStateSingle, "DskMonsterTurnBattleStateSingle", nullptr,
                    &DskMakeState<DskMonsterTurnBattleStateSingle>, nullptr, nullptr,
                    VYR_BASE(DskMonsterTurnBattleStateSingle, DskMonsterTurnBattleStateBase))
VYR_IMPLEMENT_CLASS(DskMonsterTurnBattleStateMulti, "DskMonsterTurnBattleStateMulti", nullptr,
                    &DskMakeState<DskMonsterTurnBattleStateMulti>, nullptr, nullptr,
                    VYR_BASE(DskMonsterTurnBattleStateMulti, DskMonsterTurnBattleStateBase))

DskMonsterObj* DskMonsterTurnBattleStateBase::GetActingMonster() const { return actingMonster.GetAs<DskMonsterObj>(); }

// Searches the board afresh on each call and accepts a null controller or arena. A monster counts
// as done once it has no intent, so the intent must be gone after it acted.
DskMonsterObj* DskMonsterTurnBattleStateBase::FindNextMonster(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  if (!arena) return nullptr;
  std::vector<DskMonsterObj*> monsters;
  arena->CollectMonsters(monsters);
  DskDungeon::SortMonstersByPosition(monsters);
  for (DskMonsterObj* monster : monsters)
    if (monster->GetIntent()) return monster;
  return nullptr;
}

// Queues the actions of the monster's features only; its chosen intent is performed later by
// WindDown.
void DskMonsterTurnBattleStateBase::StartMonster(DskMonsterObj* monster, DskDungeon* arena) {
  actingMonster = monster;
  DskMonsterFeaturePushAction::Execute(monster, arena);
}

void DskMonsterTurnBattleStateBase::WindDown(float step) {
  // With no action running, the first pass performs the intent and sets windDown; the next such
  // pass clears the flag and releases the monster. While an action runs, both are put off and only
  // the time advances.
  if (DskMonsterObj* monster = GetActingMonster(); monster && !monster->GetRunningAction()) {
    if (windDown) {
      windDown = false;
      actingMonster.Reset();
    } else {
      windDown = true;
      // The intent is queued to be carried out and released.
      if (monster->GetIntent()) monster->PerformIntent();
    }
  }
  elapsed += step;
}

void DskMonsterTurnBattleStateBase::EnterTurn(DskBattleControllerBase* controller) {
  if (DskDungeon* arena = controller->GetArena()) arena->monsterTurn = true;
}

void DskMonsterTurnBattleStateBase::RunTurn(float step, DskBattleControllerBase* controller) {
  // Winding down first lets a monster released in this update be followed by the next one without
  // losing a frame.
  WindDown(step);
  DskDungeon* arena = controller->GetArena();
  SetSpeedFactor(arena, FastMonsterTurnFactor());
  if (HasActingMonster() || !arena || arena->IsBusy()) return;
  if (DskMonsterObj* next = FindNextMonster(controller)) {
    StartMonster(next, arena);
    return;
  }
  if (arena->IsBusy()) return;
  controller->SetState(new DskInfluenceBattleStateSingle(DskInfluenceBattleStateBase::PHASE_AFTER_MONSTERS));
}

void DskMonsterTurnBattleStateBase::ExitTurn(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  // Both kinds of turn may have raised the arena's factor, so leaving puts it back to 1 before
  // other states use the arena.
  SetSpeedFactor(arena, 1.0f);
  if (arena) arena->monsterTurn = false;
}

void DskMonsterTurnBattleStateSingle::OnEnterState(DskBattleControllerBase* controller) { EnterTurn(controller); }

void DskMonsterTurnBattleStateSingle::Update(float step, DskBattleControllerBase* controller) {
  RunTurn(step, controller);
}

void DskMonsterTurnBattleStateSingle::OnExitState(DskBattleControllerBase* controller) { ExitTurn(controller); }

DskMonsterTurnBattleStateMulti::DskMonsterTurnBattleStateMulti() = default;

DskMonsterTurnBattleStateMulti::~DskMonsterTurnBattleStateMulti() = default;

void DskMonsterTurnBattleStateMulti::OnEnterState(DskBattleControllerBase* controller) {
  EnterTurn(controller);
  barrier_ = std::make_unique<DskBattleBarrier>(kBarrierTimeout, kBarrierId);
  // Sets the speed at once rather than leaving the first frame to whatever factor the arena had.
  SetSpeedFactor(controller->GetArena(), CoopSpeedFactor(controller));
}

void DskMonsterTurnBattleStateMulti::Update(float step, DskBattleControllerBase* base) {
  // SetState below can replace this state while its own method is still running, so a reference is
  // held until the return.
  Vyr::StrongRef<DskMonsterTurnBattleStateMulti> held(this);
  auto* controller = Vyr::Cast<DskBattleControllerMulti>(base);
  // Once the turn has ended, further calls, such as those from ProcessMessage, must not set a
  // second follow-up state.
  if (!controller || ended_) return;
  WindDown(step);
  DskDungeon* arena = controller->GetArena();
  SetSpeedFactor(arena, CoopSpeedFactor(controller));
  switch (barrier_->Update(controller, step)) {
    case DskBattleBarrier::PASSED:
      // Set before SetState, so that a call coming back into this method during the change returns
      // early.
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
  arena->CollectMonsters(monsters);
  // The board counts as still only when no monster has a running or a queued action; checking the
  // running one alone would miss actions that are about to start.
  for (DskMonsterObj* monster : monsters)
    if (monster->GetRunningAction() || !monster->GetPendingActions().empty()) return;
  DskMonsterObj* next = FindNextMonster(controller);
  if (!next) {
    // Each peer, the server included, reports once when it finds no intent left; the sent flag
    // stops it from reporting on every update. The state then stays until the barrier passes or
    // times out.
    if (!barrier_->sent) barrier_->Send(controller);
    return;
  }
  DskStateSyncController* sync = controller->GetStateSyncController();
  // Starting a monster needs all of these: the peers have reached this state, this machine is the
  // server, and the previous monster has been released by WindDown.
  if (sync && sync->AreAllPeersInState(this) && controller->IsServer() && !HasActingMonster()) {
    StartMonster(next, arena);
    // Runs the new monster's first WindDown in the same frame; the step of 0 adds no time to the
    // turn or the barrier. The nested call finds an acting monster and so does not start another.
    Update(0, controller);
  }
}

int32_t DskMonsterTurnBattleStateMulti::ProcessMessage(Vyr::MultiplayerMessage* message,
                                                       DskBattleControllerBase* base) {
  auto* controller = Vyr::Cast<DskBattleControllerMulti>(base);
  // The first byte tells the kind of message, so the empty check must come before it is read.
  if (!controller || message->GetBytes().empty() || message->GetBytes()[0] != STATE_MESSAGE_BARRIER)
    return MESSAGE_NOT_MINE;
  Vyr::StrongRef<DskMonsterTurnBattleStateMulti> held(this);
  if (barrier_) barrier_->ProcessMessage(*message, controller);
  // Updates right away so that a barrier completed by this message ends the turn now instead of on
  // the next frame. The step of 0 leaves the timeout untouched.
  Update(0, controller);
  return MESSAGE_HANDLED;
}

void DskMonsterTurnBattleStateMulti::OnBecameServer(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  // Anything remembered from before is dropped and rebuilt from the board. If no action is
  // running, there is no acting monster and Update can start the next one in the usual way.
  actingMonster.Reset();
  windDown = false;
  if (!arena) return;
  std::vector<DskMonsterObj*> monsters;
  arena->CollectMonsters(monsters);
  DskDungeon::SortMonstersByPosition(monsters);
  for (DskMonsterObj* monster : monsters) {
    DskMonsterActionBase* running = monster->GetRunningAction();
    if (!running) continue;
    actingMonster = monster;
    // An action not of a monster feature is the intent itself: it winds down once it stops.
    const Vyr::ParentLink* link = running->FirstParentLink();
    // Decides where WindDown resumes. An action whose parent is a monster feature gives false, so
    // the intent is still performed when it stops; any other action, or one without a parent,
    // gives true, and the monster is released without performing its intent again.
    windDown = !(link && Vyr::Cast<DskMonsterFeatureBase>(link->parent));
    return;
  }
}

void DskMonsterTurnBattleStateMulti::OnExitState(DskBattleControllerBase* controller) { ExitTurn(controller); }
