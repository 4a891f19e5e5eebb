/*
 * Runs a three-step agreement over lobby messages: a request carries the proposed hero, the
 * members broadcast answers, and a commit carries the hero again for the others to install.
 * BeginCharacterChange starts the asking side, OnAnswer counts consents, and Update decides the
 * outcome, sends the commit and swaps the local hero. On the answering side OnRequest remembers in
 * acceptedRequesters_ whom it accepted, and OnCommit uses up that entry when it replaces the
 * remote hero. The two sides keep separate state in one object, so a member can answer others
 * while its own change waits.
 */
#include "game/rules/coop_net/change_character_controller.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/storage/root.h"
#include "game/rules/coop_net/lobby_accept_join.h"
#include "game/rules/coop_net/lobby_connection.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/coop_net/lobby_wire.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"

VYR_CLASS(DskChangeCharacterController, DskLobbyController)

namespace {

std::string Text(const Vyr::VariantId& id) { return Vyr::PeerIdToString(id); }

// The pointers are borrowed: the list of strong references passed in must outlive the result,
// which is why callers keep it in a named local.
std::vector<DskCharacterInstanceBase*> Plain(const std::vector<Vyr::StrongRef<DskCharacterInstanceBase>>& heroes) {
  std::vector<DskCharacterInstanceBase*> list;
  for (const auto& hero : heroes) list.push_back(hero.Get());
  return list;
}

}  // namespace

std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> CollectSlotCharacters(DskLobbyConnection* connection,
                                                                            bool exclude,
                                                                            const Vyr::VariantId& playerId) {
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> heroes;
  if (!connection) return heroes;
  for (const DskLobbySlot& slot : connection->GetSlots().slots) {
    // A reserved place's placeholder is nobody who could answer.
    if (!slot.instance || (slot.state != SLOT_OCCUPIED && slot.state != SLOT_OCCUPIED_LOCKED)) continue;
    if (exclude && slot.instance->GetPlayerId() == playerId) continue;
    heroes.emplace_back(slot.instance.Get());
  }
  return heroes;
}

DskChangeCharacterController::DskChangeCharacterController(std::string name) : DskLobbyController(std::move(name)) {}

DskChangeCharacterController::~DskChangeCharacterController() = default;

// The local player holds one of the collected places and is subtracted, so three occupied places
// give 2. The player id passed here is ignored because nothing is excluded.
int32_t DskChangeCharacterController::CountOtherMembers() const {
  return static_cast<int32_t>(CollectSlotCharacters(GetLobbyConnection(), false, Vyr::NoPeerId()).size()) - 1;
}

bool DskChangeCharacterController::IsMessageFromLocalPlayer(const Vyr::MultiplayerMessage& message) const {
  return message.GetSender() == GetLocalPeerId();
}

// Only records the request and sends it; the outcome is left to OnAnswer and Update. With nobody
// else in the party zero consents are enough, so a following Update accepts without any answer.
void DskChangeCharacterController::BeginCharacterChange(DskCharacterInstanceBase* hero) {
  if (state_ != CHANGE_IDLE) {
    return Vyr::Fail<void>(
        "DskChangeCharacterController::BeginCharacterChange -> Cannot start change while previous change is "
        "active");
  }
  state_ = CHANGE_WAITING_FOR_ANSWERS;
  failReason_ = CHANGE_FAIL_NONE;
  timer_ = 0;
  newCharacter_ = hero;
  DskLobbyConnection* connection = GetLobbyConnection();
  // The new hero takes over the sector colour of the hero in use before it is encoded below, so
  // the player keeps the same colour through the change.
  if (DskCharacterInstanceMultiLocal* local = connection ? connection->GetLocalInstance() : nullptr; local && hero)
    hero->SetSectorColor(local->GetSectorColor());
  acceptedCount_ = 0;
  answered_.clear();
  // The party size at the time of asking. Update fails the change if the party outgrows it, while
  // a member who leaves only lowers the number of consents needed: with 2 expected and 1 received,
  // one departure completes the change.
  expectedCount_ = CountOtherMembers();
  if (!connection || !hero) return;
  Vyr::MultiplayerMessage message = MakeMessage();
  DskLobbyWire::WriteByte(message.GetStream(), KIND_REQUEST);
  hero->EncodeState(message.GetStream(), kHeroMask);
  connection->BroadcastMessage(std::move(message));
}

// Leaves newCharacter_ in place; the next Update clears it together with the state and the reason.
void DskChangeCharacterController::Fail(int32_t reason) {
  state_ = CHANGE_FAILED;
  failReason_ = reason;
  timer_ = 0;
}

int DskChangeCharacterController::Update(Vyr::VyrTime elapsed) {
  timer_ += elapsed;
  if (state_ == CHANGE_WAITING_FOR_ANSWERS) {
    DskLobbyConnection* connection = GetLobbyConnection();
    // Holds back every outcome while the join is still acknowledging. The timer has already
    // advanced above, so this waiting counts towards the answer time-out, which can strike on the
    // first update after it.
    if (connection && Vyr::Cast<DskLobbyAcceptJoin>(connection->GetJoin()) && connection->IsAcknowledging()) return 1;
    const int32_t others = CountOtherMembers();
    // Tested before the consents, so an update that reaches 8 seconds fails the change even when
    // the last consent has already arrived.
    if (timer_ >= kAnswerTimeout) {
      Fail(CHANGE_FAIL_TIMEOUT);
    } else if (others > expectedCount_) {
      Fail(CHANGE_FAIL_PARTY_GREW);
    } else if (acceptedCount_ >= others) {
      // newCharacter_ is released only by the next Update, so both the commit and the local swap
      // below can still use it.
      state_ = CHANGE_ACCEPTED;
      failReason_ = CHANGE_FAIL_NONE;
      timer_ = 0;
      SendCommit();
      if (auto* local = Vyr::Cast<DskCharacterInstanceMultiLocal>(newCharacter_.Get()); local && connection)
        connection->ChangeLocalCharacter(local);
    }
    return 1;
  }
  // An outcome decided by the previous Update, or a refusal set by OnAnswer since then, can be
  // read until this point. BeginCharacterChange refuses a new change until the state is idle
  // again.
  if (state_ == CHANGE_ACCEPTED || state_ == CHANGE_FAILED) {
    state_ = CHANGE_IDLE;
    failReason_ = CHANGE_FAIL_NONE;
    timer_ = 0;
    newCharacter_.Reset();
  }
  return 1;
}

void DskChangeCharacterController::SendAnswer(bool accepted, const Vyr::VariantId& requester) {
  DskLobbyConnection* connection = GetLobbyConnection();
  if (!connection) return;
  Vyr::MultiplayerMessage message = MakeMessage();
  DskLobbyWire::WriteByte(message.GetStream(), KIND_ANSWER);
  DskLobbyWire::WriteBool(message.GetStream(), accepted);
  Vyr::WritePeerId(requester, message.GetStream());
  connection->BroadcastMessage(std::move(message));
}

void DskChangeCharacterController::SendCommit() {
  DskLobbyConnection* connection = GetLobbyConnection();
  if (!connection || !newCharacter_) return;
  // Without a lobby, or as its owner, the commit uses 0x1F, which is the request's 0x17 plus the
  // bit 0x08.
  const bool full = !connection->GetLobby() || connection->IsLocalOwner();
  Vyr::MultiplayerMessage message = MakeMessage();
  DskLobbyWire::WriteByte(message.GetStream(), KIND_COMMIT);
  newCharacter_->EncodeState(message.GetStream(), full ? kOwnerHeroMask : kHeroMask);
  connection->BroadcastMessage(std::move(message));
}

void DskChangeCharacterController::OnLobbyMessage(const Vyr::MultiplayerMessage& message) {
  if (!IsOnChannel(message) || IsMessageFromLocalPlayer(message)) return;
  uint8_t kind = 0;
  if (!DskLobbyWire::ReadByte(message.GetStream(), kind)) return;
  // Keeps the controller alive until the handler returns, even if a call made through the
  // connection drops the last other reference to it.
  Vyr::StrongRef<DskChangeCharacterController> self(this);
  switch (kind) {
    case KIND_REQUEST:
      OnRequest(message);
      break;
    case KIND_ANSWER:
      OnAnswer(message);
      break;
    case KIND_COMMIT:
      OnCommit(message);
      break;
    default:
      break;
  }
}

// Answers a member's proposal. A sender without a remote hero in the party gets no answer at all,
// while a hero that cannot be decoded is refused explicitly, so the requester need not wait for
// the time-out.
void DskChangeCharacterController::OnRequest(const Vyr::MultiplayerMessage& message) {
  const Vyr::VariantId& sender = message.GetSender();
  DskLobbyConnection* connection = GetLobbyConnection();
  if (!connection || !Vyr::Cast<DskCharacterInstanceMultiRemote>(connection->FindCharacterInstance(sender))) {
    Vyr::Log(Vyr::LOG_WARNING, "DskChangeCharacterController::OnRequest -> %s is no party member",
             Text(sender).c_str());
    return;
  }
  // This instance exists only for the check and is dropped on return; the commit brings the hero
  // again.
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> proposed(DskCharacterInstanceMultiRemote::CreateForPlayer(sender));
  if (!proposed->DecodeState(message.GetStream())) {
    Vyr::Log(Vyr::LOG_WARNING, "DskChangeCharacterController::OnRequest -> hero of %s refused, not whole",
             Text(sender).c_str());
    // A failed request also withdraws an earlier acceptance, so the sender cannot commit on the
    // strength of an older request.
    acceptedRequesters_.erase(sender);
    SendAnswer(false, sender);
    return;
  }
  // The sender's present hero is left out because the proposed one would replace it; otherwise the
  // proposal would be checked against the hero it is meant to succeed.
  const std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> party = CollectSlotCharacters(connection, true, sender);
  const bool accepted = DskLobbyUtils::ShouldAcknowledgeCharacter(Plain(party), proposed.Get());
  if (accepted)
    acceptedRequesters_.insert(sender);
  else
    acceptedRequesters_.erase(sender);
  SendAnswer(accepted, sender);
}

void DskChangeCharacterController::OnAnswer(const Vyr::MultiplayerMessage& message) {
  const Vyr::VariantId& sender = message.GetSender();
  bool accepted = false;
  Vyr::VariantId requester = Vyr::NoPeerId();
  if (!DskLobbyWire::ReadBool(message.GetStream(), accepted) || !DskLobbyWire::ReadPeerId(message.GetStream(), requester)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskChangeCharacterController::OnAnswer -> malformed answer from %s",
             Text(sender).c_str());
    return;
  }
  // Answers are broadcast, so each member also sees those meant for others; they are dropped here
  // without a warning.
  if (requester != GetLocalPeerId()) return;
  // Answers can still arrive after a time-out or a refusal has ended the wait, and must not alter
  // that outcome.
  if (state_ != CHANGE_WAITING_FOR_ANSWERS) {
    Vyr::Log(Vyr::LOG_WARNING, "DskChangeCharacterController::OnAnswer -> Unexpected state");
    return;
  }
  DskLobbyConnection* connection = GetLobbyConnection();
  if (!connection || !Vyr::Cast<DskCharacterInstanceMultiRemote>(connection->FindCharacterInstance(sender))) {
    Vyr::Log(Vyr::LOG_WARNING, "DskChangeCharacterController::OnAnswer -> %s is no party member",
             Text(sender).c_str());
    return;
  }
  // Each member's answer counts once.
  if (!answered_.insert(sender).second) {
    Vyr::Log(Vyr::LOG_WARNING, "DskChangeCharacterController::OnAnswer -> repeated answer from %s",
             Text(sender).c_str());
    return;
  }
  // One refusal ends the change at once, without waiting for the remaining members.
  if (!accepted) {
    Fail(CHANGE_FAIL_REFUSED);
    return;
  }
  ++acceptedCount_;
}

void DskChangeCharacterController::OnCommit(const Vyr::MultiplayerMessage& message) {
  const Vyr::VariantId& sender = message.GetSender();
  DskLobbyConnection* connection = GetLobbyConnection();
  // A change is committed only by the member whose request this player accepted.
  if (!connection || acceptedRequesters_.count(sender) == 0) {
    Vyr::Log(Vyr::LOG_WARNING, "DskChangeCharacterController::OnCommit -> no accepted request of %s",
             Text(sender).c_str());
    return;
  }
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> hero(DskCharacterInstanceMultiRemote::CreateForPlayer(sender));
  if (!hero->DecodeState(message.GetStream())) {
    Vyr::Log(Vyr::LOG_WARNING, "DskChangeCharacterController::OnCommit -> hero of %s refused, not whole",
             Text(sender).c_str());
    return;
  }
  // The acceptance is used up only after the hero has decoded whole. A damaged commit therefore
  // leaves it standing, while a second commit after a good one needs a newly accepted request.
  acceptedRequesters_.erase(sender);
  connection->ChangeRemoteCharacter(hero.Get());
}

// Applies the same check that OnRequest runs on the other members' side, again without the
// changing player's own hero, so the offered heroes are those the party is expected to accept.
std::vector<DskCharacterInstanceBase*> DskChangeCharacterController::FilterChangeCandidates(
    const std::vector<DskCharacterInstanceBase*>& candidates) const {
  DskLobbyConnection* connection = GetLobbyConnection();
  DskCharacterInstanceMultiLocal* local = connection ? connection->GetLocalInstance() : nullptr;
  const std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> others =
      CollectSlotCharacters(connection, true, GetLocalPeerId());
  std::vector<DskCharacterInstanceBase*> offered;
  for (DskCharacterInstanceBase* candidate : candidates) {
    if (!candidate) continue;
    // Compared by save id because a candidate may be a different object that stands for the same
    // saved hero.
    if (local && candidate->GetSaveId() == local->GetSaveId()) continue;
    if (candidate->locationState.pending != 0) continue;
    // A player alone in the party skips the check, since there is nobody to refuse.
    if (!others.empty() && !DskLobbyUtils::ShouldAcknowledgeCharacter(Plain(others), candidate)) continue;
    offered.push_back(candidate);
  }
  return offered;
}
