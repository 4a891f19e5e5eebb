/*
 * Drives a join as a state machine: Start enters the lobby, Update polls its state and runs the
 * timers, and ProcessEvent collects the answers to the request that OnEntered sends. Failures of
 * an attempt go through ScheduleRetry, which gives up the lobby and either arms the retry timer or
 * ends the join. A refusal for now takes a separate path through UpdateReentry that leaves the
 * retry count alone. GetResult is meaningful once the state is finished, when the local hero, the
 * members' heroes and the lobby are all set.
 */
#include "game/rules/coop_net/lobby_with_id_join.h"

#include <algorithm>

#include "engine/storage/root.h"
#include "game/rules/coop_net/lobby_accept_join.h"
#include "game/rules/coop_net/lobby_description.h"
#include "game/rules/coop_net/lobby_utils.h"
#include "game/rules/coop_net/steam_helpers.h"
#include "game/rules/run/character_instance_multi_local.h"
#include "game/rules/run/character_instance_multi_remote.h"
#include "game/rules/run/character_variants.h"

namespace {

std::string Text(const Vyr::VariantId& id) { return Vyr::PeerIdToString(id); }

}  // namespace

// The raw hero pointers are copied into strong references, so the candidates stay alive through
// all attempts even if the caller lets go of them.
DskLobbyWithIDJoin::DskLobbyWithIDJoin(Vyr::Multiplayer& multiplayer,
                                       const std::vector<DskCharacterInstanceBase*>& localCandidates,
                                       int32_t openFriendsOnly, int32_t openNormal,
                                       const std::vector<Vyr::VariantId>& reconnectIds, const Vyr::VariantId& lobbyId)
    : DskLobbyJoin(multiplayer, "With ID Join"),
      localCandidates_(localCandidates.begin(), localCandidates.end()),
      slots_{openFriendsOnly, openNormal, reconnectIds},
      lobbyId_(lobbyId) {}

// A finished join still observes the lobby it handed out in its result. That lobby can outlive
// this object and would otherwise keep calling a destroyed observer.
DskLobbyWithIDJoin::~DskLobbyWithIDJoin() {
  if (lobby_) lobby_->RemoveObserver(this);
}

void DskLobbyWithIDJoin::Start() {
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyWithIDJoin::Start (open friends only: %d, open normal: %d)",
           slots_.openFriendsOnly, slots_.openNormal);
  Enter();
  state_ = STATE_RUNNING;
}

void DskLobbyWithIDJoin::Enter() {
  lobby_ = multiplayer_.JoinLobby(lobbyId_);
  if (lobby_) lobby_->AddObserver(this);
}

// The two waits run before the state check, so a lobby entered again by a timer is already polled
// in the same update. The acknowledge timer runs only while the lobby is joined and the request is
// out.
int DskLobbyWithIDJoin::Update(Vyr::VyrTime elapsed) {
  DropReleasedLobbies();
  if (retryPending_) UpdateRetry(elapsed);
  if (reentryPending_) UpdateReentry(elapsed);
  if (state_ != STATE_RUNNING || !lobby_) return 1;
  const Vyr::MultiplayerLobby::State lobbyState = lobby_->GetState();
  if (lobbyState == Vyr::MultiplayerLobby::FAILED) {
    // A lobby busy with another joiner (closed meanwhile) or full for now is asked again within the join's own
    // time; only past it does the refusal spend a retry.
    if (lobby_->IsRefusedForNow() && refusedFor_ < kAcknowledgeTimeout) {
      Vyr::Log(Vyr::LOG_INFO, "DskLobbyWithIDJoin -> lobby %s turned us away for now, asking again",
               Text(lobbyId_).c_str());
      ReleaseLobby(lobby_);
      reentryPending_ = true;
      return 1;
    }
    // Starts the refusal time afresh, so the next attempt may again be turned away for the full
    // time before it costs a retry.
    refusedFor_ = 0;
    ScheduleRetry();
    errorCode_ = ERROR_NO_LOBBY;
  } else if (lobbyState == Vyr::MultiplayerLobby::JOINED) {
    if (!acknowledging_) {
      OnEntered();
    } else {
      ackTimer_ += elapsed;
      if (ackTimer_ >= kAcknowledgeTimeout) {
        Vyr::Log(Vyr::LOG_WARNING, "DskLobbyWithIDJoin -> cannot join lobby: %s, timeout on acknowledge",
                 Text(lobbyId_).c_str());
        ScheduleRetry();
      }
    }
  }
  return 1;
}

void DskLobbyWithIDJoin::OnEntered() {
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyWithIDJoin -> Joined lobby: %s", Text(lobbyId_).c_str());
  refusedFor_ = 0;
  // Set before the request goes out, because ProcessEvent drops answers while it is false.
  acknowledging_ = true;
  // The choice is made anew on each entry, since the lobby's members may have changed. Without
  // candidates, a hero made on an earlier entry is kept. A new hero is made when there is still
  // none, also when no candidate suits.
  if (!localCandidates_.empty())
    selectedLocal_ = DskLobbyUtils::SelectCharacterForLobby(Candidates(), DskLobbyDescription(*lobby_));
  if (!selectedLocal_) {
    Vyr::StrongRef<DskCharacterInstanceMultiLocal> made =
        DskLobbyDescription(*lobby_).CreateFittingCharacter(multiplayer_.GetLocalPeerId());
    selectedLocal_ = made.Get();
  }
  if (!selectedLocal_) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyWithIDJoin -> Cannot select best instance");
    // Has to come before ScheduleRetry, which releases the lobby whose description is read here.
    Diagnose();
    ScheduleRetry();
    return;
  }
  // The hero's state comes first and the open slots second. The members' answers carry their hero
  // and slots in the same order.
  SendMessage(*lobby_, DskLobbyAcceptJoin::MSG_JOIN_REQUEST, [this](Vyr::File* stream) {
    selectedLocal_->EncodeState(stream, DskLobbyAcceptJoin::kMemberStateMask);
    slots_.Write(stream);
  });
}

int DskLobbyWithIDJoin::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::LobbyEventMessageReceived) return 1;
  if (state_ != STATE_RUNNING || !lobby_ || !acknowledging_) return 1;
  const Vyr::MultiplayerMessage& message = static_cast<Vyr::LobbyMessageEvent*>(event)->message;
  uint8_t type = 0;
  if (IsFromLocalPeer(message) || !ReadMessageType(message, type)) return 1;
  if (type == DskLobbyAcceptJoin::MSG_ANSWER) OnAcknowledgeMessageReceived(message.GetSender(), message.GetStream());
  return 1;
}

void DskLobbyWithIDJoin::OnAcknowledgeMessageReceived(const Vyr::VariantId& sender, Vyr::File* stream) {
  // Answers count only from the lobby's members.
  if (!IsLobbyMember(*lobby_, sender)) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyWithIDJoin::OnAcknowledgeMessageReceived -> Answer from %s, no lobby member, ignored",
             Text(sender).c_str());
    return;
  }
  DskLobbyAnswer answer;
  if (!answer.Read(stream)) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyWithIDJoin::OnAcknowledgeMessageReceived -> Malformed answer from %s",
             Text(sender).c_str());
    return;
  }
  // An answer meant for another joiner leaves before the sender is marked as answered, so that
  // member's answer to this player still counts.
  if (answer.target != multiplayer_.GetLocalPeerId()) {
    Vyr::Log(Vyr::LOG_WARNING, "DskLobbyWithIDJoin::OnAcknowledgeMessageReceived -> Wrong target id (%s)",
             answer.ownerId.c_str());
    return;
  }
  if (!answered_.insert(sender).second) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyWithIDJoin::OnAcknowledgeMessageReceived -> Repeated answer from %s ignored",
             Text(sender).c_str());
    return;
  }
  if (!answer.accepted) {
    Diagnose();
    acknowledging_ = false;
    Vyr::Log(Vyr::LOG_INFO, "DskLobbyWithIDJoin::OnAcknowledgeMessageReceived -> rejected");
    ScheduleRetry();
    return;
  }
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyWithIDJoin::OnAcknowledgeMessageReceived -> accepted");
  // Built apart from the party and added only after both the hero and the slots have been read, so
  // a broken answer leaves no half-read hero in remoteCharacters_.
  Vyr::StrongRef<DskCharacterInstanceMultiRemote> member(DskCharacterInstanceMultiRemote::CreateForPlayer(sender));
  DskLobbyOpenSlots memberSlots;
  // A member's hero that does not read whole cannot join the party: the attempt is over.
  if (!member->DecodeState(stream) || !memberSlots.Read(stream)) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskLobbyWithIDJoin::OnAcknowledgeMessageReceived -> Failed to decode character (%s)",
             Text(sender).c_str());
    ScheduleRetry();
    return;
  }
  remoteCharacters_.emplace_back(member.Get());
  // Each accepted answer replaces the slots. The owner's answer ends the join and later ones are
  // dropped, so the owner's slots stay whenever it has answered.
  hostSlots_ = memberSlots;
  // The owner answers once the rest of its party has, so its answer completes the party: a lobby member that is no
  // part of it (a stranger sitting in the lobby) is never waited for.
  const bool fromOwner = sender == lobby_->GetOwner();
  // The 1 is the local player: in a lobby of three, two accepted answers complete the party even
  // before the owner's is seen.
  if (fromOwner || remoteCharacters_.size() + 1 >= lobby_->GetMembers().size()) state_ = STATE_FINISHED;
}

void DskLobbyWithIDJoin::ScheduleRetry() {
  ReleaseLobby(lobby_);
  acknowledging_ = false;
  // The count grows when a retry starts, not when it is scheduled. With a limit of 2, failures at
  // counts 0 and 1 arm another attempt and the one at count 2 ends the join, which makes three
  // attempts in all.
  if (retryCount_ == kMaxRetries) {
    Vyr::Log(Vyr::LOG_INFO, "DskLobbyWithIDJoin::ScheduleRetry -> Retry limit reached (%d)", kMaxRetries);
    state_ = STATE_FAILED;
    return;
  }
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyWithIDJoin::ScheduleRetry -> Retry scheduled (%d/%d)", retryCount_ + 1,
           kMaxRetries);
  retryPending_ = true;
}

void DskLobbyWithIDJoin::UpdateRetry(Vyr::VyrTime elapsed) {
  retryTimer_ += elapsed;
  if (retryTimer_ < kRetryDelay) return;
  Vyr::Log(Vyr::LOG_INFO, "DskLobbyWithIDJoin::UpdateRetry -> Retrying join");
  ++retryCount_;
  retryPending_ = false;
  ackTimer_ = 0;
  // The answers of the earlier attempt do not count.
  remoteCharacters_.clear();
  answered_.clear();
  Enter();
  retryTimer_ = 0;
}

void DskLobbyWithIDJoin::UpdateReentry(Vyr::VyrTime elapsed) {
  // Grows only while a new entry is being waited for, by about half a second per refusal. Update
  // compares it with the acknowledge timeout.
  refusedFor_ += static_cast<float>(elapsed);
  reentryTimer_ += static_cast<float>(elapsed);
  if (reentryTimer_ < kRetryDelay) return;
  reentryPending_ = false;
  reentryTimer_ = 0;
  Enter();
}

// Looks for the first reason that applies: version, then torment, then final floor, with a general
// error for the rest. The reason is shown only if the join fails for good, so setting it before a
// retry does no harm.
void DskLobbyWithIDJoin::Diagnose() {
  if (!lobby_) return;
  const DskLobbyDescription description(*lobby_);
  if (description.version != DskLobbyUtils::GetMatchmakingVersion()) {
    errorCode_ = ERROR_VERSION_MISMATCH;
    return;
  }
  const int32_t low = description.minTorment, high = description.maxTorment;
  auto tormentOf = [](DskCharacterInstanceBase* hero) {
    return static_cast<int32_t>(static_cast<int16_t>(hero->SumTormentPoints()));
  };
  auto suits = [&](DskCharacterInstanceBase* hero) {
    const int32_t t = tormentOf(hero);
    if ((t > 0 && high < 1) || (t == 0 && low > 0)) return false;
    // The distance is the torment span the party would have with this hero. For a lobby of 3 to 5,
    // a hero with 2 gives 5 - 2 = 3 and suits, while one with 8 gives 8 - 3 = 5 and exceeds the
    // spread of 4. Untormented and tormented heroes are kept apart by the line above, whatever the
    // distance.
    const int32_t distance = t < low ? high - t : t > high ? t - low : 0;
    return distance <= DskLobbyUtils::kTormentSpread;
  };
  const std::vector<DskCharacterInstanceBase*> candidates = Candidates();
  // Also true for an empty list, so a player without candidates gets the torment reason.
  if (std::none_of(candidates.begin(), candidates.end(), suits)) {
    errorCode_ = ERROR_NO_CHARACTER_TORMENT;
    rangeLow_ = low;
    rangeHigh_ = high;
    return;
  }
  const bool finalFloor = DskLobbyUtils::AreAllMembersOnFinalFloor(*lobby_);
  // A hero is marked when it is above the range, or below it and on the final floor. For a range
  // of 3 to 5, a hero with 2 is marked on floor 12 but not on floor 8. The final-floor reason
  // needs at least one unmarked hero.
  const bool allMarked = std::all_of(candidates.begin(), candidates.end(), [&](DskCharacterInstanceBase* hero) {
    const int32_t t = tormentOf(hero);
    return t > high || (hero->GetCharParam(CP_FLOOR) >= DskLobbyUtils::kFinalFloor && t < low);
  });
  if (!finalFloor || allMarked) {
    errorCode_ = ERROR_OTHER;
    return;
  }
  errorCode_ = ERROR_NO_CHARACTER_BOSS;
  rangeLow_ = low;
  rangeHigh_ = high;
}

std::vector<DskCharacterInstanceBase*> DskLobbyWithIDJoin::Candidates() const { return HeroList(localCandidates_); }

std::string DskLobbyWithIDJoin::GetStatusTextId() const {
  switch (state_) {
    case STATE_RUNNING:
      return acknowledging_ ? "join_acknowledging" : "join_joining";
    case STATE_FINISHED:
      return "join_ready";
    case STATE_FAILED:
      switch (errorCode_) {
        case ERROR_NO_LOBBY:
          return "join_error_no_lobby";
        case ERROR_NO_CHARACTER_BOSS:
          return "join_error_no_character_boss";
        case ERROR_NO_CHARACTER_TORMENT:
          return "join_error_no_character_torment";
        case ERROR_VERSION_MISMATCH:
          return "join_error_version_mismatch";
        // Covers the general error and a join that failed without a reason being set, such as one
        // whose acknowledgements all timed out.
        default:
          return "withid_join_error";
      }
    default:
      return std::string();
  }
}

// Until Diagnose stores a range, the defaults give "[0, 99]".
std::optional<std::string> DskLobbyWithIDJoin::GetProgressText() const {
  if (rangeLow_ == rangeHigh_) return std::to_string(rangeLow_);
  return "[" + std::to_string(rangeLow_) + ", " + std::to_string(rangeHigh_) + "]";
}

DskLobbyJoinResult DskLobbyWithIDJoin::GetResult() {
  DskLobbyJoinResult result;
  result.localCharacter = selectedLocal_;
  result.remoteCharacters = remoteCharacters_;
  result.lobby = lobby_;
  // The local hero plays as the local player.
  const Vyr::VariantId self = multiplayer_.GetLocalPeerId();
  // Works on copies, so slots_ and hostSlots_ stay as they were and a second call does not consume
  // twice. The own slots are charged once per remote hero. The host's are charged once for the
  // local player, who counts as a friend if at least one party member is a friend.
  DskLobbyOpenSlots mine = slots_;
  bool anyFriend = false;
  for (const auto& hero : remoteCharacters_) {
    const bool isFriend = DskSteamHelpers::IsImmediateFriend(hero->GetNativePlatformId());
    anyFriend = anyFriend || isFriend;
    mine.Consume(self, isFriend);
  }
  DskLobbyOpenSlots host = hostSlots_;
  host.Consume(self, anyFriend);
  result.slots = mine.Combine(host);
  return result;
}
