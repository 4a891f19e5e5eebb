/*
 * Takes a party from readying up to the battle screen. On the peer that runs the countdown, Update
 * calls OwnerStep, which broadcasts the start and from then on ticks and broadcasts the seconds.
 * The other peers follow these messages, locking at two and leaving at zero. StartTransition
 * either leaves at once or parks a pending endless start that takes over Update until it resolves.
 * Readiness lives in the heroes' lobby components, while countdown_ and countdownRunning_ are each
 * peer's own copy of the clock.
 */
#include "game/rules/coop_net/multiplayer_dungeon_transition_controller.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "game/rules/coop_net/battle_controller_multi.h"
#include "game/rules/coop_net/coop_screen_edges.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/lobby_wire.h"
#include "game/rules/run/character_lobby_component.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/coop_net/endless_draft_controller.h"

// An event's kind is the address of one of these constants, so their equal values do not matter.
// The extern declarations in the header give them external linkage; without those each would be
// private to this file and other files could not name the same address.
const char DskLobbyEventReadyChanged = 0;
const char DskLobbyEventReadyAllowed = 0;
const char DskLobbyEventToggleReady = 0;

VYR_CLASS(DskMultiplayerDungeonTransitionController, DskLobbyController)

namespace {

void SetReady(DskCharacterInstanceBase* hero, bool ready) {
  if (DskCharacterLobbyComponent* component = DskCharacterLobbyComponent::Of(hero)) component->SetReady(ready);
}

}  // namespace

DskMultiplayerDungeonTransitionController::DskMultiplayerDungeonTransitionController(std::string name)
    : DskLobbyController(std::move(name)) {}

DskMultiplayerDungeonTransitionController::~DskMultiplayerDungeonTransitionController() = default;

// ---- helpers ----

bool DskMultiplayerDungeonTransitionController::RunsCountdown() const {
  DskLobbyConnection* connection = GetLobbyConnection();
  // A false result proves that both the connection and its lobby exist, and the countdown message
  // handlers rely on that when they dereference them.
  return !connection || !connection->GetLobby() || connection->IsLocalOwner();
}

void DskMultiplayerDungeonTransitionController::SendToParents(const char& kind, int32_t value) {
  Vyr::Event event(&kind, value, this);
  SendEventToParents(&event);
}

void DskMultiplayerDungeonTransitionController::BroadcastSub(uint8_t sub, const void* payload, int bytes) {
  DskLobbyConnection* connection = GetLobbyConnection();
  if (!connection) return;
  Vyr::MultiplayerMessage message = MakeMessage();
  message.GetStream()->Write(&sub, 1);
  if (bytes > 0) message.GetStream()->Write(payload, bytes);
  connection->BroadcastMessage(std::move(message));
}

void DskMultiplayerDungeonTransitionController::BroadcastCountdownState(bool running) {
  const uint8_t byte = running ? 1 : 0;
  BroadcastSub(SUB_COUNTDOWN_STATE, &byte, 1);
}

// Each peer locks itself, from its own tick or from the owner's value message. The parents hear
// that readying is closed, but readyAllowed_ stays true: Update returns early when it is false,
// and SetReadyAllowed(false) would cancel the countdown that is just locking.
void DskMultiplayerDungeonTransitionController::Lock() {
  if (DskLobbyConnection* connection = GetLobbyConnection()) connection->BeginAcknowledgement();
  SendToParents(DskLobbyEventReadyAllowed, 0);
}

// ---- readiness ----

void DskMultiplayerDungeonTransitionController::SetLocalReady(bool ready) {
  DskLobbyConnection* connection = GetLobbyConnection();
  SetReady(connection ? connection->GetLocalInstance() : nullptr, ready);
  SendToParents(DskLobbyEventReadyChanged, ready ? 1 : 0);
  const uint8_t byte = ready ? 1 : 0;
  BroadcastSub(SUB_READY, &byte, 1);
  // Only the runner cancels here; another member's clock goes on until the owner answers its ready
  // message with a stopped state.
  if (!ready && countdownRunning_ && RunsCountdown()) {
    CancelCountdown();
    BroadcastCountdownState(false);
  }
}

void DskMultiplayerDungeonTransitionController::SetReadyAllowed(bool allowed) {
  // The parents hear the state on every call, changed or not; the steps below run only on a
  // change.
  SendToParents(DskLobbyEventReadyAllowed, allowed ? 1 : 0);
  if (allowed == readyAllowed_) return;
  readyAllowed_ = allowed;
  if (allowed) return;
  SetLocalReady(false);
  if (RunsCountdown()) {
    CancelCountdown();
    BroadcastCountdownState(false);
  }
}

// The clock is read before it is cleared: a cancel at 1.5 seconds ends the acknowledgement, one at
// 2.4 has none to end. The parents get -1, which TickCountdown cannot send, as its clock stops at
// 0.
void DskMultiplayerDungeonTransitionController::CancelCountdown() {
  // Past the lock the party was locked: the cancel lifts it.
  if (countdownRunning_ && countdown_ <= kLockSeconds)
    if (DskLobbyConnection* connection = GetLobbyConnection()) connection->EndAcknowledgement();
  countdownRunning_ = false;
  countdown_ = 0;
  SendToParents(DskLobbyEventCountdown, -1);
}

// ---- frame ----

int DskMultiplayerDungeonTransitionController::Update(Vyr::VyrTime elapsed) {
  // Holds the controller until the frame is done: StartDungeonTransition can detach it from its
  // parents during this call, which might drop the last other reference.
  Vyr::StrongRef<DskMultiplayerDungeonTransitionController> self(this);
  if (pendingEndless_) {
    UpdatePendingEndless(elapsed);
    return 1;
  }
  DskLobbyConnection* connection = GetLobbyConnection();
  // Lock itself begins an acknowledgement, so this check is skipped past the lock; otherwise the
  // countdown could take its own lock for a reason to cancel itself.
  if (!(countdownRunning_ && countdown_ <= kLockSeconds)) SetReadyAllowed(!connection || !connection->IsAcknowledging());
  if (!readyAllowed_) return 1;
  if (!RunsCountdown()) {
    // A follower only runs its clock on between the owner's messages. Reaching zero here starts
    // nothing; it leaves when the value 0 arrives.
    if (countdownRunning_) countdown_ = std::max(countdown_ - elapsed, 0.0f);
    return 1;
  }
  OwnerStep(elapsed);
  return 1;
}

void DskMultiplayerDungeonTransitionController::OwnerStep(float dt) {
  DskLobbyConnection* connection = GetLobbyConnection();
  if (!connection) return;
  DskCharacterLobbyComponent* mine = DskCharacterLobbyComponent::Of(connection->GetLocalInstance());
  if (!mine || !mine->IsReady()) return;
  const std::vector<DskCharacterInstanceMultiRemote*>& remotes = connection->GetRemoteInstances();
  // all_of is true for an empty list, so a lobby owner alone in the party can start the countdown.
  const bool allReady = std::all_of(remotes.begin(), remotes.end(), [](DskCharacterInstanceMultiRemote* remote) {
    DskCharacterLobbyComponent* component = DskCharacterLobbyComponent::Of(remote);
    return component && component->IsReady();
  });
  // Once running, the clock does not depend on allReady; OnReadyMessage stops it when a member
  // withdraws.
  if (countdownRunning_) {
    TickCountdown(dt);
    return;
  }
  if (!allReady) return;
  countdown_ = kCountdownSeconds;
  countdownRunning_ = true;
  BroadcastCountdownState(true);
}

// The tests below ask whether a mark lies in the span of this frame, from the new clock up to but
// not including the old one. From 3.05 with dt 0.1 the clock becomes 2.95, ceil gives 3, and 3 is
// below 3.05, so 3 is told. The next frame gives 2.85 and again 3, but 3 is not below 2.95, so
// nothing is told.
void DskMultiplayerDungeonTransitionController::TickCountdown(float dt) {
  countdown_ = std::max(countdown_ - dt, 0.0f);
  const float c = std::ceil(countdown_);
  // Each whole second crossed is told once: to the party screen and to the other members.
  if (c >= countdown_ && c < countdown_ + dt) {
    const int32_t seconds = static_cast<int32_t>(c);
    SendToParents(DskLobbyEventCountdown, seconds);
    const uint32_t raw = static_cast<uint32_t>(seconds);
    BroadcastSub(SUB_COUNTDOWN_VALUE, &raw, 4);
  }
  if (countdown_ <= kLockSeconds && kLockSeconds < countdown_ + dt) Lock();
  if (countdown_ <= 0.0f && 0.0f < countdown_ + dt) StartTransition();
}

// ---- messages ----

void DskMultiplayerDungeonTransitionController::OnLobbyMessage(const Vyr::MultiplayerMessage& message) {
  if (!IsOnChannel(message)) return;
  uint8_t sub = 0;
  if (!DskLobbyWire::ReadByte(message.GetStream(), sub)) return;
  // A handler may send events or start the transition, and a parent may let go of the controller
  // meanwhile, so it is kept alive to the end.
  Vyr::StrongRef<DskMultiplayerDungeonTransitionController> self(this);
  switch (sub) {
    case SUB_READY:
      OnReadyMessage(message);
      break;
    case SUB_COUNTDOWN_STATE:
      OnCountdownState(message);
      break;
    case SUB_COUNTDOWN_VALUE:
      OnCountdownValue(message);
      break;
    default:
      break;
  }
}

void DskMultiplayerDungeonTransitionController::OnReadyMessage(const Vyr::MultiplayerMessage& message) {
  const Vyr::VariantId& sender = message.GetSender();
  bool ready = false;
  if (!DskLobbyWire::ReadBool(message.GetStream(), ready)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskMultiplayerDungeonTransitionController::OnReadyMessage -> malformed "
                                     "message from %s refused",
             Vyr::PeerIdToString(sender).c_str());
    return;
  }
  // The local flag was already set by SetLocalReady before the message went out.
  if (sender == GetLocalPeerId()) return;
  DskLobbyConnection* connection = GetLobbyConnection();
  auto* member = connection ? Vyr::Cast<DskCharacterInstanceMultiRemote>(connection->FindCharacterInstance(sender))
                            : nullptr;
  DskCharacterLobbyComponent* component = DskCharacterLobbyComponent::Of(member);
  if (!component) {
    return Vyr::Fail<void>("DskMultiplayerDungeonTransitionController::OnReadyMessage -> Unknown id: %s",
                           Vyr::PeerIdToString(sender).c_str());
  }
  component->SetReady(ready);
  SendToParents(DskLobbyConnectionChanged, 0);
  // The owner answers a withdrawal for the whole party: it stops its clock and broadcasts the
  // stop, which the followers take in OnCountdownState.
  if (!ready && countdownRunning_ && RunsCountdown()) {
    CancelCountdown();
    BroadcastCountdownState(false);
  }
}

void DskMultiplayerDungeonTransitionController::OnCountdownState(const Vyr::MultiplayerMessage& message) {
  DskLobbyConnection* connection = GetLobbyConnection();
  // Past this line the connection and its lobby are known to exist, because RunsCountdown is true
  // without either.
  if (RunsCountdown()) return;
  // Only the owner runs the countdown.
  if (message.GetSender() != connection->GetLobby()->GetOwner()) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskMultiplayerDungeonTransitionController -> countdown state from %s refused, not the owner",
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  bool running = false;
  if (!DskLobbyWire::ReadBool(message.GetStream(), running)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskMultiplayerDungeonTransitionController -> malformed countdown state refused");
    return;
  }
  if (!running) {
    CancelCountdown();
    return;
  }
  countdown_ = kCountdownSeconds;
  countdownRunning_ = true;
}

void DskMultiplayerDungeonTransitionController::OnCountdownValue(const Vyr::MultiplayerMessage& message) {
  DskLobbyConnection* connection = GetLobbyConnection();
  if (RunsCountdown()) return;
  if (message.GetSender() != connection->GetLobby()->GetOwner()) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskMultiplayerDungeonTransitionController -> countdown value from %s refused, not the owner",
             Vyr::PeerIdToString(message.GetSender()).c_str());
    return;
  }
  int32_t seconds = 0;
  if (!DskLobbyWire::ReadI32(message.GetStream(), seconds)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskMultiplayerDungeonTransitionController -> malformed countdown value refused");
    return;
  }
  countdown_ = static_cast<float>(seconds);
  SendToParents(DskLobbyEventCountdown, seconds);
  // The owner's whole seconds replace the crossing tests of TickCountdown: 2 locks this peer and 0
  // sends it off, whatever its own clock had reached.
  if (seconds == static_cast<int32_t>(kLockSeconds)) Lock();
  if (seconds == 0) StartTransition();
}

int DskMultiplayerDungeonTransitionController::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event) return 1;
  Vyr::StrongRef<DskMultiplayerDungeonTransitionController> self(this);
  if (event->kind == &DskLobbyEventToggleReady) {
    DskLobbyConnection* connection = GetLobbyConnection();
    DskCharacterLobbyComponent* mine =
        DskCharacterLobbyComponent::Of(connection ? connection->GetLocalInstance() : nullptr);
    SetLocalReady(!(mine && mine->IsReady()));
  } else if (event->kind == &Vyr::LobbyEventMemberLeft ||
             (event->kind == &Vyr::LobbyEventMemberJoined && countdownRunning_)) {
    // Withdrawn explicitly, since SetReadyAllowed(false) does so only if readying was allowed
    // before. A later Update can allow it again.
    SetLocalReady(false);
    SetReadyAllowed(false);
  }
  return 1;
}

// ---- into the dungeon ----

void DskMultiplayerDungeonTransitionController::StartTransition() {
  // Once started the countdown is over: a later update must not start the transition again.
  countdownRunning_ = false;
  DskLobbyConnection* connection = GetLobbyConnection();
  DskCharacterInstanceMultiLocal* local = connection ? connection->GetLocalInstance() : nullptr;
  if (!local || local->gameVariant != GAME_VARIANT_ENDLESS) {
    StartDungeonTransition();
    return;
  }
  DskEndlessDraftController* draft = connection->GetEndlessDraftController();
  pendingEndless_ = std::make_unique<PendingEndlessStart>();
  pendingEndless_->localCharacter = local;
  pendingEndless_->draftController = draft;
  DskEndlessModifierInstance* chosen = local->FindEndlessModifierForCurrentFloor();
  const bool due = DskEndlessDraftController::IsDraftFloor(local) || (chosen && !chosen->pickedUp);
  if (!due || !draft) {
    // There is nothing to wait for, yet the start still goes through the pending state: the next
    // Update finds GO and leaves.
    pendingEndless_->state = PendingEndlessStart::GO;
    return;
  }
  draft->SelectRandomModifier(local);
  draft->OpenShowcase();
  pendingEndless_->showcased = true;
  pendingEndless_->state = PendingEndlessStart::WAITING;
}

// Elapsed time sets the phase: before 3 seconds a waiting draft is not looked at, from 3 to 8 the
// party's modifiers are compared each frame, and at 8 it gives up. Modifiers that match after 1
// second thus still wait until 3. The give-up test comes first, so the frame that reaches 8 times
// out without comparing.
void DskMultiplayerDungeonTransitionController::UpdatePendingEndless(float dt) {
  PendingEndlessStart& pending = *pendingEndless_;
  if (pending.state == PendingEndlessStart::IDLE) return;
  pending.elapsed += dt;
  if (pending.elapsed >= kDraftGiveUpSeconds) {
    pending.state = PendingEndlessStart::TIMED_OUT;
  } else if (pending.elapsed >= kDraftSettleSeconds) {
    auto* local = pending.localCharacter.GetAs<DskCharacterInstanceBase>();
    if (local && DskEndlessDraftController::AllPartyModifiersMatch(local)) pending.state = PendingEndlessStart::GO;
  }
  if (pending.state == PendingEndlessStart::TIMED_OUT) {
    GetDskRulesNotices().DungeonDraftUnsettled(DskDungeonDraftUnsettledNotice{kDraftErrorCode});
    // StartDungeonTransition destroys the pending start that the reference above points to, so
    // nothing may read it after this call.
    StartDungeonTransition();
  } else if (pending.state == PendingEndlessStart::GO) {
    StartDungeonTransition();
  }
}

void DskMultiplayerDungeonTransitionController::StartDungeonTransition() {
  DskLobbyConnection* connection = GetLobbyConnection();
  if (DskCharacterInstanceMultiLocal* local = connection ? connection->GetLocalInstance() : nullptr) {
    // The teammates' choices as they leave, for their columns on the location screen after the battle.
    // A member shows the camp when it died since its last battle, the rule of the location screen's
    // own column. Whether a member's dungeon component started a dungeon cannot tell it here: the
    // battle start makes the components, the end state takes the local hero's and the companions'
    // away, and a teammate's copy keeps the one of the battle before, so every member of a first
    // battle would be sent to the camp.
    local->RebuildPartyLocations();
    local->SaveContinuingRun();
  }
  // Copied out before the reset, because onSwitch needs it once the pending start is gone.
  const bool showcased = pendingEndless_ && pendingEndless_->showcased;
  pendingEndless_.reset();

  // Queued callbacks can run after the controller or the connection has gone, so they hold both
  // weakly and check before use.
  Vyr::WeakRef weakSelf(this), weakConnection(connection);
  const std::function<void()> onStart = [weakSelf, weakConnection] {
    if (auto* party = weakConnection.GetAs<DskLobbyConnection>()) {
      SetReady(party->GetLocalInstance(), false);
      for (DskCharacterInstanceMultiRemote* remote : party->GetRemoteInstances()) SetReady(remote, false);
    }
    // The connection makes a new controller when the party is back.
    if (auto* self = weakSelf.GetAs<DskMultiplayerDungeonTransitionController>()) self->DetachFromParents();
  };
  const std::function<void()> onSwitch = [weakConnection, showcased] {
    if (auto* party = weakConnection.GetAs<DskLobbyConnection>()) party->StartDungeonBattle();
    if (showcased) DskEndlessDraftController::CloseShowcase();
  };
  if (connection) {
    connection->QueueScreenChange(SCREEN_GAME_LOBBY_MULTI, SCREEN_BATTLE_MULTI, onStart, onSwitch);
    return;
  }
  // A controller out of its party changes at once.
  onStart();
  onSwitch();
}
