/*
 * Runs one influence phase of a co-op battle in step on every peer. The server announces one
 * player's group after another, then the global group, then the end; the peer that runs a group
 * executes its influences one at a time and broadcasts each of them, then the group's end.
 * Announcements and group ends are also looped back, so the sender changes its sub-state through
 * ProcessMessage just as the receivers do. The sub-state, executor, currentInfluenceId and
 * executedIds together describe the progress, and every peer keeps them current so that a new
 * server can carry on from them. After the end, a barrier holds the peers until the battle can
 * move on.
 */
#include "game/rules/coop_net/influence_battle_state_multi.h"

#include <algorithm>
#include <optional>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/online/peer_id.h"
#include "engine/storage/file.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/end_battle_state.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/state_sync_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

VYR_IMPLEMENT_CLASS(DskInfluenceBattleStateMulti, "DskInfluenceBattleStateMulti", nullptr,
                    &Vyr::UnnamedFactoryOf<DskInfluenceBattleStateMulti>, nullptr, nullptr,
                    VYR_BASE(DskInfluenceBattleStateMulti, DskInfluenceBattleStateBase))

namespace {

// Null for a controller of another class; most methods here then return without doing anything.
DskBattleControllerMulti* Multi(DskBattleControllerBase* controller) {
  return Vyr::Cast<DskBattleControllerMulti>(controller);
}

Vyr::Object* HeroOfPlayer(DskBattleControllerMulti* controller, const Vyr::VariantId& player) {
  if (player == controller->GetLocalPeerId()) return controller->GetLocalCharacter();
  return controller->FindRemoteByPeer(player);
}

}  // namespace

const char* DskInfluenceBattleStateMulti::KindName(uint8_t kind) {
  // Indexed by the kind byte, so the order has to match the KIND_ values, with KIND_END last.
  static const char* const kNames[] = {"BeginPlayerExecution", "BeginGlobalExecution", "Execute", "GroupEnd", "End"};
  return kind <= KIND_END ? kNames[kind] : "Unknown";
}

// The executor starts as no peer, which makes the first Server_BroadcastMessage_Begin pick the
// first player.
DskInfluenceBattleStateMulti::DskInfluenceBattleStateMulti(int32_t phase_)
    : DskInfluenceBattleStateBase(phase_), executor(Vyr::NoPeerId()) {}

DskInfluenceBattleStateMulti::~DskInfluenceBattleStateMulti() = default;

void DskInfluenceBattleStateMulti::OnEnterState(DskBattleControllerBase*) {
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateMulti::OnEnterState");
  // Exists only from here on; UpdateBarrier and ProcessMessage test for null because of that.
  barrier_ = std::make_unique<DskBattleBarrier>(kBarrierTimeout, kBarrierId);
}

void DskInfluenceBattleStateMulti::OnExitState(DskBattleControllerBase* controller) {
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateMulti::OnExitState");
  DskInfluenceBattleStateBase::OnExitState(controller);
}

void DskInfluenceBattleStateMulti::SetSubState(int32_t value) {
  // SUB_GROUP_ENDED needs to know which kind of group has just ended, to choose between another
  // group and the end of the phase.
  previousSubState = subState;
  subState = value;
  // Both flags belong to one sub-state: they stop an announcement or a group end from being sent
  // again on each update, and a new sub-state may send its own.
  announced_ = false;
  groupEndSent_ = false;
}

// The player matters only when global is false. Callers for which a missing group is an expected
// answer pass log as false.
DskInfluenceGroup* DskInfluenceBattleStateMulti::GroupOf(DskBattleControllerBase* base, bool global,
                                                         const Vyr::VariantId& player, bool log) {
  DskBattleControllerMulti* controller = Multi(base);
  DskInfluenceController* influences = base->GetInfluenceController();
  if (!controller || !influences) return nullptr;
  if (global) return influences->GetGlobalGroup();
  Vyr::Object* hero = HeroOfPlayer(controller, player);
  if (!hero) {
    if (log) Vyr::Log(Vyr::LOG_ERROR, "InfluenceStateMulti -> nullptr character for current steam id");
    return nullptr;
  }
  DskInfluenceGroup* group = influences->GetGroup(hero);
  if (!group && log) Vyr::Log(Vyr::LOG_ERROR, "InfluenceStateMulti -> nullptr group for current character");
  return group;
}

DskInfluenceGroup* DskInfluenceBattleStateMulti::CurrentGroup(DskBattleControllerBase* controller, bool log) {
  if (subState == SUB_GLOBAL_GROUP) return GroupOf(controller, true, executor, log);
  if (subState == SUB_PLAYER_GROUP) return GroupOf(controller, false, executor, log);
  return nullptr;
}

// Asks the group afresh on each call, so a change of the peer that runs it shows up at the next
// update.
bool DskInfluenceBattleStateMulti::ExecutesCurrentGroup(DskBattleControllerBase* controller) {
  if (subState != SUB_PLAYER_GROUP && subState != SUB_GLOBAL_GROUP) return false;
  DskInfluenceGroup* group = CurrentGroup(controller, true);
  return group && group->IsExecutedLocally();
}

void DskInfluenceBattleStateMulti::SendKind(DskBattleControllerBase* base, uint8_t kind) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller) return;
  Vyr::MultiplayerMessage message(STATE_MESSAGE_INFLUENCE, controller->GetLocalPeerId());
  message.GetStream()->Write(&kind, 1);
  controller->BroadcastMessage(message, Vyr::P2P_SEND_LOOP_BACK);
  announced_ = true;
}

// Writes the kind, then the player; ProcessMessage reads them back in that order.
void DskInfluenceBattleStateMulti::SendBeginPlayer(DskBattleControllerBase* base, const Vyr::VariantId& player) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller) return;
  Vyr::MultiplayerMessage message(STATE_MESSAGE_INFLUENCE, controller->GetLocalPeerId());
  const uint8_t kind = KIND_BEGIN_PLAYER;
  message.GetStream()->Write(&kind, 1);
  Vyr::WritePeerId(player, message.GetStream());
  controller->BroadcastMessage(message, Vyr::P2P_SEND_LOOP_BACK);
  announced_ = true;
}

void DskInfluenceBattleStateMulti::Server_BroadcastMessage_Begin(DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller) return;
  std::vector<Vyr::Object*> heroes;
  controller->GetCharacters(heroes);
  std::vector<Vyr::VariantId> players;
  for (Vyr::Object* hero : heroes) players.push_back(controller->PeerOf(hero));
  // Sorting makes the turn order independent of the order of GetCharacters, so a new server finds
  // the same successor. With players 10, 20 and 30: no executor gives 10, executor 20 gives 30,
  // and executor 30 leaves next empty, which starts the global group. An empty party also goes
  // straight to the global group.
  std::sort(players.begin(), players.end());
  const auto at = std::find(players.begin(), players.end(), executor);
  std::optional<Vyr::VariantId> next;
  if (at == players.end()) {
    if (!players.empty()) next = players.front();
  } else if (at + 1 != players.end()) {
    next = *(at + 1);
  }
  if (next) {
    Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateMulti::Server_BroadcastMessage_Begin -> Local, Id: %s",
             Vyr::PeerIdToString(*next).c_str());
    SendBeginPlayer(controller, *next);
  } else {
    Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateMulti::Server_BroadcastMessage_Begin -> Global");
    SendKind(controller, KIND_BEGIN_GLOBAL);
  }
}

void DskInfluenceBattleStateMulti::Server_BroadcastMessage_End(DskBattleControllerBase* controller) {
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateMulti::Server_BroadcastMessage_End");
  SendKind(controller, KIND_END);
}

void DskInfluenceBattleStateMulti::Owner_BroadcastGroupEnd(DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller) return;
  // While the global group runs, executor still names the last player, so receivers need this flag
  // to tell the two kinds of group apart.
  const uint8_t global = subState == SUB_GLOBAL_GROUP ? 1 : 0;
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateMulti::Owner_BroadcastGroupEnd -> Global: %d, Id: %s", global,
           Vyr::PeerIdToString(executor).c_str());
  Vyr::MultiplayerMessage message(STATE_MESSAGE_INFLUENCE, controller->GetLocalPeerId());
  const uint8_t head[2] = {KIND_GROUP_END, global};
  message.GetStream()->Write(head, 2);
  Vyr::WritePeerId(executor, message.GetStream());
  controller->BroadcastMessage(message, Vyr::P2P_SEND_LOOP_BACK);
  // Keeps ExecuteLocally idle until the looped-back message changes the sub-state.
  groupEndSent_ = true;
}

// Starts the first influence of the current group that is still to run and tells the other peers.
// False means nothing was started, and callers answer that by ending the group.
bool DskInfluenceBattleStateMulti::BeginExecution(DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  DskInfluenceGroup* group = CurrentGroup(base, true);
  if (!controller || !group) return false;
  const std::vector<int32_t> candidates = Candidates(group, executedIds);
  if (candidates.empty()) return false;
  currentInfluenceId = candidates.front();
  Vyr::StrongRef<DskInfluenceInstanceBase> influence(FindById(group, currentInfluenceId));
  if (!influence) return false;
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateMulti::BeginExecution -> Influence: %s, id: %d",
           influence->GetName().c_str(), currentInfluenceId);
  const DskInfluenceExecution execution{phase, controller, influence->GetLinkedCharacterId()};
  // Begun here before EncodeExecution writes it to the message, so the encoding can draw on what
  // beginning it has set up.
  influence->BeginExecute(execution);
  Vyr::MultiplayerMessage message(STATE_MESSAGE_INFLUENCE, controller->GetLocalPeerId());
  Vyr::File* stream = message.GetStream();
  const uint8_t kind = KIND_EXECUTE;
  stream->Write(&kind, 1);
  // RemoteExecute reads id, player and global flag in exactly this order and leaves the rest of
  // the stream to DecodeExecution. A change here needs the same change there.
  const auto id = static_cast<uint32_t>(currentInfluenceId);
  stream->WriteU32Array(&id, 1);
  Vyr::WritePeerId(executor, stream);
  const uint8_t global = subState == SUB_GLOBAL_GROUP ? 1 : 0;
  stream->Write(&global, 1);
  influence->EncodeExecution(stream, execution);
  // Sent without the loop-back flag, since this peer has already begun the influence itself.
  controller->BroadcastMessage(message, 0);
  return true;
}

// Advances the group this peer runs by one step. When the current influence finishes, the next one
// begins in the same call. For example, when id 3 finishes it joins executedIds, and
// BeginExecution looks for a candidate besides it; if there is none, the group end goes out.
void DskInfluenceBattleStateMulti::ExecuteLocally(float step, DskBattleControllerBase* controller) {
  // Refreshed before the early return, because OnBecameServer compares against it to notice a
  // group this peer has only now come to run.
  executingLocally = ExecutesCurrentGroup(controller);
  if (!executingLocally || groupEndSent_) return;
  if (currentInfluenceId >= 0) {
    DskInfluenceGroup* group = CurrentGroup(controller, false);
    if (!group) Vyr::Log(Vyr::LOG_ERROR, "InfluenceStateMulti -> nullptr influence group");
    Vyr::StrongRef<DskInfluenceInstanceBase> current(FindById(group, currentInfluenceId));
    if (current) {
      // False means the influence needs more steps, so it stays current until a later update.
      if (!current->ExecuteStep({{phase, controller, current->GetLinkedCharacterId()}, step})) return;
      Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateMulti::ExecuteLocally -> Influence: %s, id: %d",
               current->GetName().c_str(), currentInfluenceId);
    }
    // Reached also when the influence is no longer in the group: its id then counts as done and
    // the group goes on. The search avoids a second entry for an id that RemoteExecute has already
    // recorded.
    if (std::find(executedIds.begin(), executedIds.end(), currentInfluenceId) == executedIds.end())
      executedIds.push_back(currentInfluenceId);
  }
  currentInfluenceId = -1;
  if (!BeginExecution(controller)) Owner_BroadcastGroupEnd(controller);
}

// Called in every sub-state, so a timeout ends the battle with an error even while a group is
// still running.
void DskInfluenceBattleStateMulti::UpdateBarrier(float step, DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller || !barrier_ || ended_) return;
  switch (barrier_->Update(controller, step)) {
    case DskBattleBarrier::PASSED:
      // Set before leaving the state, so that a nested or later update cannot leave it a second
      // time.
      ended_ = true;
      MoveOn(controller);
      break;
    case DskBattleBarrier::TIMED_OUT:
      ended_ = true;
      Vyr::Log(Vyr::LOG_ERROR, "DskInfluenceBattleStateMulti::UpdateBarrier -> Timeouted");
      controller->SetState(new DskEndBattleState(END_ERROR, BATTLE_ERROR_INFLUENCE_BARRIER));
      break;
    default:
      break;
  }
}

void DskInfluenceBattleStateMulti::Update(float step, DskBattleControllerBase* base) {
  // MoveOn or SetState may drop the controller's reference to this state; this one keeps it alive
  // until the method returns.
  Vyr::StrongRef<DskInfluenceBattleStateMulti> held(this);
  DskBattleControllerMulti* controller = Multi(base);
  elapsed += step;
  if (!controller || ended_) return;
  switch (subState) {
    case SUB_WAITING:
      // The first group waits until every peer has entered this state. The announced_ flag covers
      // the time until the looped-back message ends the waiting.
      if (controller->IsServer() && !announced_)
        if (DskStateSyncController* sync = controller->GetStateSyncController(); sync && sync->AreAllPeersInState(this))
          Server_BroadcastMessage_Begin(controller);
      break;
    case SUB_GROUP_ENDED: {
      DskDungeon* arena = controller->GetArena();
      // The next group also waits for a busy arena; without an arena there is nothing to wait for.
      if (!controller->IsServer() || announced_ || (arena && arena->IsBusy())) break;
      // The global group is the last one, so its end closes the phase, while a player group's end
      // leads to the next player or to the global group.
      if (previousSubState == SUB_GLOBAL_GROUP)
        Server_BroadcastMessage_End(controller);
      else
        Server_BroadcastMessage_Begin(controller);
      break;
    }
    default:
      // Also reached in SUB_ALL_DONE, where no group is current and the call returns at once.
      ExecuteLocally(step, controller);
      break;
  }
  UpdateBarrier(step, controller);
}

// Begin and end messages must come from the server, executions and group ends from the owner of
// the group they name. The controller is used unchecked, so callers must have established that it
// is a multiplayer one.
bool DskInfluenceBattleStateMulti::IsAllowedSender(const Vyr::MultiplayerMessage& message, uint8_t kind,
                                                   DskBattleControllerBase* base, bool global,
                                                   const Vyr::VariantId& player) {
  DskBattleControllerMulti* controller = Multi(base);
  Vyr::VariantId allowed = controller->GetServerPeerId();
  if (kind == KIND_EXECUTE || kind == KIND_GROUP_END) {
    // A group speaks through the peer that runs it.
    DskInfluenceGroup* group = GroupOf(base, global, player, false);
    // An unknown group has no owner, so a message about it from an ordinary peer is refused.
    allowed = group ? controller->GroupOwner(group) : Vyr::NoPeerId();
  }
  if (message.GetSender() == allowed) return true;
  Vyr::Log(Vyr::LOG_WARNING, "DskInfluenceBattleStateMulti::IsAllowedSender -> %s from %s refused", KindName(kind),
           Vyr::PeerIdToString(message.GetSender()).c_str());
  return false;
}

void DskInfluenceBattleStateMulti::RemoteExecute(Vyr::MultiplayerMessage& message, DskBattleControllerBase* controller) {
  Vyr::File* stream = message.GetStream();
  uint32_t id = 0;
  Vyr::VariantId player = Vyr::NoPeerId();
  uint8_t global = 0;
  // The whole header is read before anything changes, so a message cut short here leaves the
  // progress as it was.
  if (stream->ReadU32Array(&id, 1) != 1 || !Vyr::ReadPeerId(player, stream) || stream->Read(&global, 1) != 1) {
    Vyr::Log(Vyr::LOG_WARNING, "DskInfluenceBattleStateMulti::RemoteExecute -> Execute cut short, ignored");
    return;
  }
  if (!IsAllowedSender(message, KIND_EXECUTE, controller, global != 0, player)) return;
  DskInfluenceGroup* group = nullptr;
  if ((global && subState == SUB_GLOBAL_GROUP) || player == executor) {
    currentInfluenceId = static_cast<int32_t>(id);
    // Recorded as soon as it begins, not when it finishes: should this peer take over the group,
    // it must not start the same influence again.
    if (std::find(executedIds.begin(), executedIds.end(), currentInfluenceId) == executedIds.end())
      executedIds.push_back(currentInfluenceId);
    group = CurrentGroup(controller, true);
  } else {
    // Neither the running global group nor the current executor's: the execution is still applied,
    // but currentInfluenceId and executedIds stay as they are.
    group = GroupOf(controller, global != 0, player, true);
  }
  if (!group) Vyr::Log(Vyr::LOG_ERROR, "InfluenceStateMulti -> nullptr influence group");
  Vyr::StrongRef<DskInfluenceInstanceBase> influence(FindById(group, static_cast<int32_t>(id)));
  if (!influence) {
    return Vyr::Fail<void>("DskInfluenceBattleStateMulti::RemoteExecute -> influence not found");
  }
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateMulti::RemoteExecute -> Influence: %s, id: %d",
           influence->GetName().c_str(), static_cast<int32_t>(id));
  influence->DecodeExecution(stream, {phase, controller, influence->GetLinkedCharacterId()});
}

// MESSAGE_NOT_MINE leaves the message to others and MESSAGE_KEEP holds it for later.
// MESSAGE_HANDLED also covers messages that were refused or malformed, so these are not offered
// again.
int32_t DskInfluenceBattleStateMulti::ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* base) {
  DskBattleControllerMulti* controller = Multi(base);
  if (!controller || message->GetBytes().empty()) return MESSAGE_NOT_MINE;
  // The Update calls below can end this state, so it is held for the whole method.
  Vyr::StrongRef<DskInfluenceBattleStateMulti> held(this);
  const uint8_t type = message->GetBytes()[0];
  if (type == STATE_MESSAGE_BARRIER) {
    if (barrier_) barrier_->ProcessMessage(*message, controller);
    // A step of 0 adds no time but lets a barrier completed by this message move the battle on
    // without waiting for the next frame.
    Update(0, controller);
    return MESSAGE_HANDLED;
  }
  // A teammate already past the phase's barrier plays its turn: its plays wait for this peer's turn.
  if (phase == PHASE_BEFORE_PLAYERS && type >= STATE_MESSAGE_CARD_PLAY && type <= STATE_MESSAGE_KEEP_ALIVE)
    return MESSAGE_KEEP;
  if (type != STATE_MESSAGE_INFLUENCE) return MESSAGE_NOT_MINE;
  Vyr::File* stream = message->GetStream();
  uint8_t kind = 0;
  // With larger kinds rejected here, the default branch of the switch below stands for KIND_END
  // alone.
  if (stream->Read(&kind, 1) != 1 || kind > KIND_END) {
    Vyr::Log(Vyr::LOG_WARNING, "DskInfluenceBattleStateMulti::ProcessMessage -> unknown kind from %s, ignored",
             Vyr::PeerIdToString(message->GetSender()).c_str());
    return MESSAGE_HANDLED;
  }
  Vyr::Log(Vyr::LOG_TRACE, "DskInfluenceBattleStateMulti::ProcessMessage -> %s, from: %s", KindName(kind),
           Vyr::PeerIdToString(message->GetSender()).c_str());
  switch (kind) {
    case KIND_BEGIN_PLAYER: {
      Vyr::VariantId player = Vyr::NoPeerId();
      // The player is not read yet; for this kind the check looks only at the server's id.
      if (!IsAllowedSender(*message, kind, controller, false, player)) return MESSAGE_HANDLED;
      if (!Vyr::ReadPeerId(player, stream)) return MESSAGE_HANDLED;
      // A new server repeats the running group's announcement: what already ran stays done.
      if (subState == SUB_PLAYER_GROUP && player == executor) break;
      executor = player;
      // Progress is counted per group, so it is cleared before the new group starts.
      // ExecuteLocally would otherwise take an old id for the current influence.
      executedIds.clear();
      currentInfluenceId = -1;
      SetSubState(SUB_PLAYER_GROUP);
      break;
    }
    case KIND_BEGIN_GLOBAL:
      if (!IsAllowedSender(*message, kind, controller, true, executor)) return MESSAGE_HANDLED;
      // A repeated announcement must not clear executedIds, or influences that already ran would
      // run again.
      if (subState == SUB_GLOBAL_GROUP) break;
      executedIds.clear();
      currentInfluenceId = -1;
      SetSubState(SUB_GLOBAL_GROUP);
      break;
    case KIND_EXECUTE:
      RemoteExecute(*message, controller);
      break;
    case KIND_GROUP_END: {
      uint8_t global = 0;
      Vyr::VariantId player = Vyr::NoPeerId();
      if (stream->Read(&global, 1) != 1 || !Vyr::ReadPeerId(player, stream)) return MESSAGE_HANDLED;
      if (!IsAllowedSender(*message, kind, controller, global != 0, player)) return MESSAGE_HANDLED;
      // The end of a player group counts only if it is the current executor's; one naming another
      // player changes nothing.
      if (global || player == executor) SetSubState(SUB_GROUP_ENDED);
      break;
    }
    default:
      if (!IsAllowedSender(*message, kind, controller, true, executor)) return MESSAGE_HANDLED;
      SetSubState(SUB_ALL_DONE);
      // The sent flag keeps a repeated end, such as one from a new server, from sending the
      // barrier twice.
      if (barrier_ && !barrier_->sent) barrier_->Send(controller);
      break;
  }
  // Acts on the new sub-state at once: the peer that runs a newly announced group begins its first
  // influence here, and the server can announce the next group after an ended one.
  Update(0, controller);
  return MESSAGE_HANDLED;
}

// Takes over from the previous server: first the running group, if it now falls to this peer, then
// the announcement of the current sub-state, which may not have reached everyone. Peers already in
// the announced group ignore the repeat.
void DskInfluenceBattleStateMulti::OnBecameServer(DskBattleControllerBase* controller) {
  Vyr::StrongRef<DskInfluenceBattleStateMulti> held(this);
  // If this peer was already running the group, its current influence simply goes on.
  if (!executingLocally && ExecutesCurrentGroup(controller)) {
    Vyr::Log(Vyr::LOG_INFO,
             "DskInfluenceBattleStateMulti::OnBecameServer -> gained control over currently executed group, skipping "
             "current influence");
    executingLocally = true;
    // The influence under way was begun elsewhere, and RemoteExecute has put it in executedIds, so
    // it is not resumed. With 4 and 7 recorded and 9 still to run, execution continues at 9.
    currentInfluenceId = -1;
    if (!BeginExecution(controller)) Owner_BroadcastGroupEnd(controller);
  }
  switch (subState) {
    case SUB_PLAYER_GROUP:
      SendBeginPlayer(controller, executor);
      break;
    case SUB_GLOBAL_GROUP:
      SendKind(controller, KIND_BEGIN_GLOBAL);
      break;
    case SUB_ALL_DONE:
      SendKind(controller, KIND_END);
      break;
    // While waiting or after a group's end there is nothing to repeat: Update makes the next
    // announcement itself, now that this peer is the server.
    default:
      break;
  }
}
