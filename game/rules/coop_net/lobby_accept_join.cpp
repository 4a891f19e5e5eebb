/*
 * Drives the acknowledgement of one joiner from lobby events and elapsed time. ProcessEvent turns
 * member and message events into changes of substate_, acceptedCount_ and joiner_, while Update
 * moves finished steps on, triggers the owner's late answer and applies the time-out. The
 * per-joiner fields have a meaning only while acknowledging_ is set: OnMemberJoined resets them
 * and EndAcknowledgement lets the joiner go. state_ covers the flow as a whole, and Start has to
 * set it to running before events are handled. Once it is finished, GetResult reads the outcome.
 */
#include "game/rules/coop_net/lobby_accept_join.h"

#include <algorithm>

#include "engine/storage/root.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/coop_net/steam_helpers.h"
#include "game/rules/run/character_instance_multi.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"

namespace {

std::string Text(const Vyr::VariantId& id) { return Vyr::PeerIdToString(id); }

// The player of a co-op hero; no peer for any other hero.
Vyr::VariantId PlayerOf(DskCharacterInstanceBase* hero) {
  const DskCharacterInstanceMulti* multi = Vyr::Cast<DskCharacterInstanceMulti>(hero);
  return multi ? multi->GetPlayerId() : Vyr::NoPeerId();
}

}  // namespace

DskLobbyAcceptJoin::DskLobbyAcceptJoin(Vyr::Multiplayer& multiplayer,
                                       const std::vector<DskCharacterInstanceBase*>& localCandidates,
                                       const std::vector<DskCharacterInstanceBase*>& remoteCharacters,
                                       int32_t openFriendsOnly, int32_t openNormal,
                                       const std::vector<Vyr::VariantId>& reconnectIds, bool quickPlay,
                                       std::shared_ptr<Vyr::MultiplayerLobby> lobby)
    : DskLobbyJoin(multiplayer, "Accept Join"),
      lobby_(std::move(lobby)),
      localCandidates_(localCandidates.begin(), localCandidates.end()),
      remoteCharacters_(remoteCharacters.begin(), remoteCharacters.end()),
      slots_{openFriendsOnly, openNormal, reconnectIds},
      quickPlay_(quickPlay) {
  // With several candidates the choice waits until OnMemberRequestedAck has a joiner's hero to
  // match them with.
  if (localCandidates_.size() == 1) selectedLocal_ = localCandidates_.front();
  if (lobby_) lobby_->AddObserver(this);
}

DskLobbyAcceptJoin::~DskLobbyAcceptJoin() {
  // The lobby is shared and may outlive this flow, so the observer pointer is taken back before
  // the object goes.
  if (lobby_) lobby_->RemoveObserver(this);
}

void DskLobbyAcceptJoin::Start() {
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyAcceptJoin::Start (open friends only: %d, open normal: %d, reconnect: %d)",
           slots_.openFriendsOnly, slots_.openNormal, static_cast<int>(slots_.reconnectIds.size()));
  if (IsOwner()) {
    // The widest kind of opening decides: one normal place makes the lobby public even beside
    // friends-only places, and with neither, as when only reconnecting players are awaited, it is
    // private.
    const int32_t access = slots_.openNormal > 0        ? Vyr::LOBBY_ACCESS_PUBLIC
                           : slots_.openFriendsOnly > 0 ? Vyr::LOBBY_ACCESS_FRIENDS_ONLY
                                                        : Vyr::LOBBY_ACCESS_PRIVATE;
    lobby_->SetAccess(access);
    lobby_->SetJoinable(true);
    // The 2 covers this member and one free place: with two remote heroes the limit is 4, so a
    // single joiner fits.
    lobby_->SetMemberLimit(static_cast<int32_t>(remoteCharacters_.size()) + 2);
    // The local hero may not be chosen yet, so all candidates are listed beside the remote heroes.
    std::vector<DskCharacterInstanceBase*> heroes = HeroList(localCandidates_);
    for (auto& hero : remoteCharacters_) heroes.push_back(hero.Get());
    WriteMetadata(heroes, quickPlay_);
  }
  state_ = STATE_RUNNING;
}

// Steps can follow one another across calls: with two other members the owner waits for 2
// acceptances, Decide adds its own as the third, and the next call moves on to all accepted. The
// clock also runs after a rejection, so a rejected joiner that stays is dismissed too.
int DskLobbyAcceptJoin::Update(Vyr::VyrTime elapsed) {
  DropReleasedLobbies();
  if (state_ != STATE_RUNNING || !lobby_ || !acknowledging_) return 1;
  const int32_t others = static_cast<int32_t>(remoteCharacters_.size());
  if (substate_ == SUBSTATE_ACCEPTED && acceptedCount_ >= others + 1) {
    timer_ = 0;
    substate_ = SUBSTATE_ALL_ACCEPTED;
  }
  // With no other members the threshold is 0, so a lone owner decides on the first call after the
  // hero was read.
  if (substate_ == SUBSTATE_OWNER_WAITING && acceptedCount_ >= others) Decide();
  timer_ += elapsed;
  if (timer_ > kAcknowledgeTimeout) OnAcknowledgeTimeout();
  return 1;
}

// A joiner that never finishes its acknowledgement loses only its own place: failing the flow would start every
// member's party over at a stranger's will. It stays a lobby member until it leaves, so the lobby takes one more
// to keep the party's open place free.
void DskLobbyAcceptJoin::OnAcknowledgeTimeout() {
  // The id is copied first, because EndAcknowledgement releases the hero it is read from.
  const Vyr::VariantId joiner = JoinerId();
  Vyr::Log(Vyr::LOG_WARNING, "DskLobbyAcceptJoin::OnAcknowledgeTimeout -> Client %s timeouted",
           Text(joiner).c_str());
  Dismiss(joiner);
  EndAcknowledgement();
  ReopenLobby();
  // A party member left during the acknowledgement, and the finish that calls for was put off
  // until now.
  if (memberLeft_) state_ = STATE_FINISHED;
}

void DskLobbyAcceptJoin::Dismiss(const Vyr::VariantId& member) {
  // The insert tells whether the member is new, so a repeated dismissal changes nothing.
  if (!Vyr::PeerIdIsValid(member) || !dismissed_.insert(member).second) return;
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyAcceptJoin -> Member with id %s dismissed, the party stays",
           Text(member).c_str());
  UpdateMemberLimit();
}

void DskLobbyAcceptJoin::UpdateMemberLimit() {
  if (!IsOwner()) return;
  // One remote hero and one dismissed member give 4: those two, this member and the free place.
  lobby_->SetMemberLimit(static_cast<int32_t>(remoteCharacters_.size() + dismissed_.size()) + 2);
}

void DskLobbyAcceptJoin::ReopenLobby() {
  // Steam lists the lobby again only after its joinable flag changed.
  lobby_->SetJoinable(true);
  lobby_->SetJoinable(false);
  lobby_->SetJoinable(true);
}

int DskLobbyAcceptJoin::ProcessEvent(Vyr::VyrEvent* event) {
  // Events before Start or after the finish are dropped, so they do not alter a party that its
  // holder may already have taken over.
  if (!event || state_ != STATE_RUNNING || !lobby_) return 1;
  if (event->kind == &Vyr::LobbyEventMemberJoined)
    OnMemberJoined(static_cast<Vyr::LobbyMemberEvent*>(event)->memberId);
  else if (event->kind == &Vyr::LobbyEventMemberLeft)
    OnMemberLeft(static_cast<Vyr::LobbyMemberEvent*>(event)->memberId);
  else if (event->kind == &Vyr::LobbyEventMessageReceived)
    OnMessage(static_cast<Vyr::LobbyMessageEvent*>(event)->message);
  return 1;
}

void DskLobbyAcceptJoin::OnMemberJoined(const Vyr::VariantId& member) {
  if (acknowledging_) {
    // Only the one being acknowledged can be let in; a second arrival waits out its own join elsewhere.
    Vyr::Log(Vyr::LOG_ERROR, "DskLobbyAcceptJoin -> Member connected while another was acknowledging");
    Dismiss(member);
    return;
  }
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyAcceptJoin -> Member with id %s connected, waiting for data",
           Text(member).c_str());
  // The lobby stays closed until this joiner is settled; ReopenLobby opens it again.
  if (IsOwner()) lobby_->SetJoinable(false);
  // This hero stands for the joiner before its state has arrived, so that JoinerId can already be
  // compared with senders.
  joiner_ = DskCharacterInstanceMultiRemote::CreateForPlayer(member);
  substate_ = SUBSTATE_WAITING_FOR_HERO;
  // EndAcknowledgement leaves the substate, timer, count and friend flag as they were, so a new
  // joiner has to start from fresh values here.
  joinerSlots_ = DskLobbyOpenSlots();
  timer_ = 0;
  acceptedCount_ = 0;
  joinerIsFriend_ = false;
  acknowledging_ = true;
  answered_.clear();
}

void DskLobbyAcceptJoin::OnMemberLeft(const Vyr::VariantId& member) {
  // The joiner is not in remoteCharacters_ yet, so its leaving only frees the place for the next
  // one.
  if (acknowledging_ && member == JoinerId()) {
    Vyr::Log(Vyr::LOG_INFO, "DskLobbyAcceptJoin -> Acknowledging member with id %s left", Text(member).c_str());
    EndAcknowledgement();
    ReopenLobby();
    if (memberLeft_) state_ = STATE_FINISHED;
    return;
  }
  if (dismissed_.erase(member)) {
    Vyr::Log(Vyr::LOG_INFO, "DskLobbyAcceptJoin -> Dismissed member with id %s left", Text(member).c_str());
    UpdateMemberLimit();
    return;
  }
  auto found = std::find_if(remoteCharacters_.begin(), remoteCharacters_.end(),
                            [&member](const auto& hero) { return PlayerOf(hero.Get()) == member; });
  // A lobby member outside the party (a stranger let go by an earlier flow) changes nothing of it by leaving.
  if (found == remoteCharacters_.end()) {
    Vyr::Log(
        Vyr::LOG_WARNING,
        "DskLobbyAcceptJoin -> Member with id %s disconnected - wasn't nor acknowledged neither acknowledging",
        Text(member).c_str());
    return;
  }
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyAcceptJoin -> Member with id %s disconnected", Text(member).c_str());
  // Removed before the metadata is written, so that Party no longer lists the hero.
  remoteCharacters_.erase(found);
  if (IsOwner()) WriteMetadata(Party(), quickPlay_);
  // While a joiner is pending the finish waits; it comes when that joiner enters, leaves or times
  // out.
  if (acknowledging_)
    memberLeft_ = true;
  else
    state_ = STATE_FINISHED;
}

void DskLobbyAcceptJoin::OnMessage(const Vyr::MultiplayerMessage& message) {
  // This member's own answer is counted in Decide, not through the lobby.
  if (IsFromLocalPeer(message)) return;
  uint8_t type = 0;
  if (!ReadMessageType(message, type)) return;
  Vyr::File* stream = message.GetStream();
  switch (type) {
    case MSG_JOIN_REQUEST:
      OnMemberRequestedAck(message.GetSender(), stream);
      break;
    case MSG_ANSWER:
      OnAcknowledgeMessageReceived(message.GetSender(), stream);
      break;
    case MSG_STATE:
      // Only the joiner's own updates reach the joiner's hero.
      if (acknowledging_ && joiner_ && message.GetSender() == JoinerId()) joiner_->DecodeState(stream);
      break;
    case MSG_JOINED:
      OnJoinMessageReceived(message.GetSender());
      break;
    default:
      break;
  }
}

// A joiner's hero or arrival out of its turn is only ignored: any member can send one, and failing the flow for it
// would start every member's party over at that member's will. The acknowledgement's time-out still bounds a joiner
// that never sends the right one.
void DskLobbyAcceptJoin::OnMemberRequestedAck(const Vyr::VariantId& sender, Vyr::File* stream) {
  if (!acknowledging_) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyAcceptJoin::OnMemberRequestedAck -> Data received but character is not being acked (%s), "
             "ignored",
             Text(sender).c_str());
    return;
  }
  if (sender != JoinerId()) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyAcceptJoin::OnMemberRequestedAck -> Data received but from character with wrong id "
             "(received: %s, expected: %s), ignored",
             Text(sender).c_str(), Text(JoinerId()).c_str());
    return;
  }
  if (substate_ != SUBSTATE_WAITING_FOR_HERO) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyAcceptJoin::OnMemberRequestedAck -> Data received, but wasn't expected (%s), ignored",
             Text(sender).c_str());
    return;
  }
  // A hero or openings that do not read whole are refused: the joiner never enters half read.
  if (!joiner_->DecodeState(stream) || !joinerSlots_.Read(stream)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyAcceptJoin::OnMemberRequestedAck -> Failed to decode character (%s)",
             Text(sender).c_str());
    joinerSlots_ = DskLobbyOpenSlots();
    Reject(DskSteamHelpers::IsImmediateFriend(JoinerOwnerId()));
    return;
  }
  // An open choice is settled by this joiner's hero. A choice already made is kept, so the party
  // does not change its hero in the middle of an acknowledgement.
  if (!selectedLocal_) {
    selectedLocal_ = DskLobbyUtils::SelectCharacterForMember(HeroList(localCandidates_), joiner_.Get());
    if (!selectedLocal_) {
      Vyr::Log(Vyr::LOG_WARNING, "DskLobbyAcceptJoin::OnMemberRequestedAck -> Failed to select character");
      Reject(DskSteamHelpers::IsImmediateFriend(JoinerOwnerId()));
      return;
    }
  }
  if (IsOwner()) {
    // The owner answers once the others have.
    timer_ = 0;
    substate_ = SUBSTATE_OWNER_WAITING;
    return;
  }
  Decide();
}

// Gives this member's verdict: the owner comes here from Update once the others have accepted, any
// other member as soon as it has read the hero. selectedLocal_ must be set by then, because an
// accepting answer encodes it; OnMemberRequestedAck sees to that.
void DskLobbyAcceptJoin::Decide() {
  bool accepted = DskLobbyUtils::ShouldAcknowledgeCharacter(Party(), joiner_.Get());
  const bool isFriend = DskSteamHelpers::IsImmediateFriend(JoinerOwnerId());
  // The others' answers have already added their friendships when the owner gets here, which is
  // why it answers last. With one friends-only place, no normal one and no reconnects, a fitting
  // joiner is still refused if nobody is its friend; one normal place lifts that rule.
  joinerIsFriend_ = joinerIsFriend_ || isFriend;
  // A friends-only lobby admits a joiner only when at least one member is its friend.
  if (IsOwner() && slots_.openFriendsOnly > 0 && slots_.openNormal < 1 && slots_.reconnectIds.empty() && accepted)
    accepted = joinerIsFriend_;
  // The answer reports this member's own friendship, not the gathered flag; each receiver does its
  // own gathering.
  SendAnswer(accepted, isFriend);
  timer_ = 0;
  if (accepted) {
    Vyr::Log(Vyr::LOG_INFO, "DskLobbyAcceptJoin::Decide -> Accepted character (%s)",
             Text(JoinerId()).c_str());
    ++acceptedCount_;
    substate_ = SUBSTATE_ACCEPTED;
    return;
  }
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyAcceptJoin::Decide -> Rejected character (%s)",
           Text(JoinerId()).c_str());
  substate_ = SUBSTATE_REJECTED;
  // Among several candidates the choice was made for this joiner, so it is opened again for the
  // next one.
  if (localCandidates_.size() >= 2) selectedLocal_.Reset();
}

// Names the joiner, so that each receiver can match the answer with the one it is acknowledging.
// The hero and the open places follow only on acceptance, so a reader must look at the accepted
// flag before reading on.
void DskLobbyAcceptJoin::SendAnswer(bool accepted, bool isFriend) {
  const DskLobbyAnswer answer{accepted, JoinerId(), JoinerOwnerId(), isFriend};
  const uint32_t mask = IsOwner() ? kOwnerStateMask : kMemberStateMask;
  SendMessage(*lobby_, MSG_ANSWER, [&](Vyr::File* stream) {
    answer.Write(stream);
    if (!accepted) return;
    selectedLocal_->EncodeState(stream, mask);
    slots_.Write(stream);
  });
}

// Refuses without weighing the party, for a joiner that could not be read or matched. Only the
// joiner's leaving or the time-out leads out of the rejected substate.
void DskLobbyAcceptJoin::Reject(bool isFriend) {
  SendAnswer(false, isFriend);
  timer_ = 0;
  substate_ = SUBSTATE_REJECTED;
}

void DskLobbyAcceptJoin::OnAcknowledgeMessageReceived(const Vyr::VariantId& sender, Vyr::File* stream) {
  // Only the party's members answer for it; the joiner least of all.
  if (!FindRemote(sender) || !IsLobbyMember(*lobby_, sender)) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyAcceptJoin::OnAcknowledgeMessageReceived -> Answer from %s, no party member, ignored",
             Text(sender).c_str());
    return;
  }
  // An answer out of turn is only ignored: failing the flow would start every member's party over at one member's
  // will.
  DskLobbyAnswer answer;
  // Comparing the target drops a late answer about an earlier joiner.
  if (!acknowledging_ || !answer.Read(stream) || answer.target != JoinerId()) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyAcceptJoin::OnAcknowledgeMessageReceived -> Unexpected message from %s, ignored",
             Text(sender).c_str());
    return;
  }
  // Noted only after the checks above, so an unreadable or misdirected answer does not use up the
  // sender's one vote.
  if (!answered_.insert(sender).second) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyAcceptJoin::OnAcknowledgeMessageReceived -> Repeated answer from %s for %s ignored",
             Text(sender).c_str(), Text(JoinerId()).c_str());
    return;
  }
  joinerIsFriend_ = joinerIsFriend_ || answer.isFriend;
  if (answer.accepted) {
    // Counted in any substate, since another member may accept before this one has read the hero.
    ++acceptedCount_;
    Vyr::Log(Vyr::LOG_INFO, "DskLobbyAcceptJoin::OnAcknowledgeMessageReceived -> Remote client accepted %s",
             Text(JoinerId()).c_str());
    return;
  }
  Vyr::Log(Vyr::LOG_INFO,
           "DskLobbyAcceptJoin::OnAcknowledgeMessageReceived -> Remote client rejected %s, waiting for leave",
           Text(JoinerId()).c_str());
  timer_ = 0;
  // One refusal is enough: EveryoneAccepted stays false for this joiner however many acceptances
  // follow.
  substate_ = SUBSTATE_REJECTED;
}

void DskLobbyAcceptJoin::OnJoinMessageReceived(const Vyr::VariantId& sender) {
  // An announcement from someone already in the party changes nothing and needs no warning.
  if (FindRemote(sender)) return;
  // The joiner enters only once the whole party accepted it.
  if (!acknowledging_ || sender != JoinerId() || !EveryoneAccepted()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyAcceptJoin::OnJoinMessageReceived -> Unexpected message from %s, ignored",
             Text(sender).c_str());
    return;
  }
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyAcceptJoin::OnJoinMessageReceived -> Client %s ready, transitioning to ready state",
           Text(sender).c_str());
  // acknowledging_ and joiner_ stay set after this, because GetResult uses them to account for the
  // place the joiner took.
  remoteCharacters_.emplace_back(joiner_.Get());
  state_ = STATE_FINISHED;
  if (IsOwner()) WriteMetadata(Party(), false);
}

// The second case covers an announcement that arrives before the next Update has moved the
// substate on. With two others it takes 3 acceptances, this member's own included.
bool DskLobbyAcceptJoin::EveryoneAccepted() const {
  const int32_t others = static_cast<int32_t>(remoteCharacters_.size());
  return substate_ == SUBSTATE_ALL_ACCEPTED || (substate_ == SUBSTATE_ACCEPTED && acceptedCount_ >= others + 1);
}

// Leaves state_ alone, so the flow can go on with the next arrival.
void DskLobbyAcceptJoin::EndAcknowledgement() {
  joinerSlots_ = DskLobbyOpenSlots();
  joiner_.Reset();
  acknowledging_ = false;
  answered_.clear();
}

void DskLobbyAcceptJoin::WriteMetadata(const std::vector<DskCharacterInstanceBase*>& heroes, bool quickPlay) {
  std::vector<DskCharacterInstanceBase*> listed;
  for (DskCharacterInstanceBase* hero : heroes)
    if (hero) listed.push_back(hero);
  // With no hero to describe, the lobby keeps the metadata it has.
  if (listed.empty()) return;
  DskLobbyUtils::UpdateLobbyMetadata(listed, quickPlay, *lobby_);
}

Vyr::VariantId DskLobbyAcceptJoin::JoinerId() const { return PlayerOf(joiner_.Get()); }

std::string DskLobbyAcceptJoin::JoinerOwnerId() const {
  return joiner_ ? joiner_->GetNativePlatformId() : std::string();
}

DskCharacterInstanceBase* DskLobbyAcceptJoin::FindRemote(const Vyr::VariantId& player) const {
  // PlayerOf gives no peer for a hero that is not a co-op one, so an invalid id could otherwise
  // match such a hero.
  if (!Vyr::PeerIdIsValid(player)) return nullptr;
  for (const auto& hero : remoteCharacters_)
    if (PlayerOf(hero.Get()) == player) return hero.Get();
  return nullptr;
}

// The joiner is absent until OnJoinMessageReceived adds it, so Decide weighs it against the party
// it would enter.
std::vector<DskCharacterInstanceBase*> DskLobbyAcceptJoin::Party() const {
  std::vector<DskCharacterInstanceBase*> party;
  if (selectedLocal_) party.push_back(selectedLocal_.Get());
  for (const auto& hero : remoteCharacters_) party.push_back(hero.Get());
  return party;
}

std::string DskLobbyAcceptJoin::GetStatusTextId() const {
  switch (state_) {
    case STATE_RUNNING:
      return acknowledging_ ? "join_acknowledge" : "accept_join_waiting_for_players";
    case STATE_FINISHED:
      return "join_ready";
    case STATE_FAILED:
      return "accept_join_accepting_error";
    default:
      return std::string();
  }
}

// With a joiner, both sides' openings are reduced before they are combined: this side's once for
// the joiner, the joiner's once for this member and once for each other remote hero. One other
// remote hero therefore means one Consume on mine and two on theirs.
DskLobbyJoinResult DskLobbyAcceptJoin::GetResult() {
  DskLobbyJoinResult result;
  result.localCharacter = selectedLocal_;
  result.remoteCharacters = remoteCharacters_;
  result.lobby = lobby_;
  result.slots = slots_;
  // In a finished flow this is still set only if the joiner entered; when a member's leaving ended
  // it, the places stay as they were.
  if (!acknowledging_) return result;
  const Vyr::VariantId joinerId = JoinerId();
  const bool ownFriend = DskSteamHelpers::IsImmediateFriend(JoinerOwnerId());
  DskLobbyOpenSlots mine = slots_;
  mine.Consume(joinerId, joinerIsFriend_);
  DskLobbyOpenSlots theirs = joinerSlots_;
  theirs.Consume(joinerId, ownFriend);
  // The joiner is in remoteCharacters_ by now and must not take one of its own places.
  for (const auto& hero : remoteCharacters_)
    if (hero.Get() != joiner_.Get()) theirs.Consume(joinerId, joinerIsFriend_ && !ownFriend);
  result.slots = mine.Combine(theirs);
  return result;
}
