/*
 * Implements lobbies, their members and metadata checks on top of Steam matchmaking. Create or
 * Join sends a request, and the matching answer handler moves the lobby to JOINED or FAILED. From
 * then on the member list is kept by comparing it with Steam's and posting the differences to the
 * observers. Each object remembers the Steam client that was current at its construction, and
 * methods called from outside enter that client's scope before they fetch an interface. The
 * lobby's chat, data and kick handlers first check that the event names this lobby.
 */
#include "engine/online/steam_multiplayer_lobby.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/log_fail.h"
#include "engine/online/steam_multiplayer.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace {

// Keyed by the number in the creation answer's m_eResult. The table is built on the first call and
// lives as long as the process, so the returned reference stays valid.
const std::map<int, const char*>& CreateResultTexts() {
  static const std::map<int, const char*> texts = {
      {1, "The lobby was successfully created"},
      {2, "The server responded, but with an unknown internal error"},
      {3, "Your Steam client doesn't have a connection to the back-end"},
      {15, "Your game isn't set to allow lobbies, or your client does haven't rights to play the game"},
      {16, "You sent the message to the Steam servers, but they didn't respond"},
      {25, "Your game client has created too many lobbies"},
  };
  return texts;
}

// Keyed by the chat room enter response, a different numbering from the creation results: 2 is a
// missing chat here but an internal error there, so each answer needs its own table.
const std::map<int, const char*>& EnterResponseTexts() {
  static const std::map<int, const char*> texts = {
      {2, "Chat doesn't exist (probably closed)."},
      {3, "General Denied - You don't have the permissions needed to join the chat."},
      {4, "Chat room has reached its maximum size."},
      {5, "Unexpected Error."},
      {6, "You are banned from this chat room and may not join."},
      {7, "Joining this chat is not allowed because you are a limited user(no value on account)."},
      {8, "Attempt to join a clan chat when the clan is locked or disabled."},
      {9, "Attempt to join a chat when the user has a community lock on their account."},
      {10, "Join failed - a user that is in the chat has blocked you from joining."},
      {11, "Join failed - you have blocked a user that is already in the chat."},
      {15, "Join failed - to many join attempts in a very short period of time"},
  };
  return texts;
}

// The keys are single bits, and TextOf compares the whole value: 2 finds the text for leaving,
// while 2 and 4 together make 6 and print as "unknown result 6".
const std::map<int, const char*>& MemberStateTexts() {
  static const std::map<int, const char*> texts = {
      {1, "This user has joined or is joining the chat room"},
      {2, "This user has left or is leaving the chat room"},
      {4, "User disconnected without leaving the chat first"},
      {8, "User kicked"},
      {16, "User kicked and banned"},
  };
  return texts;
}

// The table's text, or the number itself for a value the table does not know.
std::string TextOf(const std::map<int, const char*>& table, int key) {
  auto it = table.find(key);
  return it != table.end() ? std::string(it->second) : "unknown result " + std::to_string(key);
}

// The cast relies on the LOBBY_ACCESS values having the same numbers as Steam's lobby types, so a
// new access value must keep to that or be mapped. On false *type is left unwritten, and callers
// must not read it.
bool LobbyTypeOf(int32_t access, Steam::ELobbyType* type) {
  if (access < LOBBY_ACCESS_PRIVATE || access > LOBBY_ACCESS_INVISIBLE) return false;
  *type = static_cast<Steam::ELobbyType>(access);
  return true;
}

// Asks whichever client is current, so a caller that belongs to a certain client must enter its
// scope first. The id is 0 without a user interface.
uint64_t LocalSteamId() {
  Steam::ISteamUser* user = Steam::SteamUser();
  return user ? user->GetSteamID().ConvertToUint64() : 0;
}

// Receives the creation and join answers of lobby objects destroyed while they waited: the lobby
// such an answer names was created or joined for nobody, so it is left instead of being kept.
template <class T>
class LateLobbyAnswer : public Steam::CCallbackBase {
 public:
  // One for the whole process; it is never destroyed, so answers may arrive at any time.
  static LateLobbyAnswer& Instance() {
    static auto* instance = new LateLobbyAnswer();
    return *instance;
  }
  // Registers with the current client.
  void Catch(Steam::SteamAPICall_t call) {
    if (call != Steam::k_uAPICallInvalid) Steam::SteamAPI_RegisterCallResult(this, call);
  }
  void Run(const void* data, bool ioFailure, Steam::SteamAPICall_t) override {
    // Zero stands for an I/O failure as well as a refused request; in both cases there is no lobby
    // to leave.
    const uint64_t lobby = ioFailure ? 0 : LobbyOf(*static_cast<const T*>(data));
    Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
    if (lobby == 0 || !matchmaking) return;
    Log(LOG_INFO, "~MultiplayerLobby -> late answer, lobby %llu left", static_cast<unsigned long long>(lobby));
    matchmaking->LeaveLobby(Steam::CSteamID(lobby));
  }

 private:
  // The callback id is fixed by T, which is why creation and join answers each have their own
  // instance.
  LateLobbyAnswer() { callbackId_ = T::k_iCallback; }
  // The overload is chosen by the answer type T, so catching a further kind of answer needs
  // another overload that returns 0 for a refusal.
  static uint64_t LobbyOf(const Steam::LobbyCreated_t& answer) {
    return answer.m_eResult == Steam::k_EResultOK ? answer.m_ulSteamIDLobby : 0;
  }
  static uint64_t LobbyOf(const Steam::LobbyEnter_t& answer) {
    return answer.m_EChatRoomEnterResponse == Steam::k_EChatRoomEnterResponseSuccess ? answer.m_ulSteamIDLobby : 0;
  }
};

}  // namespace

SteamMultiplayerLobbyMember::SteamMultiplayerLobbyMember(const VariantId& lobby, const VariantId& member)
    : MultiplayerLobbyMember(lobby, member), client_(&Steam::CurrentClient()) {}

bool SteamMultiplayerLobbyMember::IsLocal() const {
  // Makes the comparison use the user of the client this member was made under, even if another
  // client is current at the time of the call.
  Steam::ClientScope scope(*client_);
  return memberId == VariantId(LocalSteamId());
}

// Has to be constructed while the intended client is current: client_ is taken from it here, and
// later calls enter that client's scope.
SteamMultiplayerLobby::SteamMultiplayerLobby()
    : client_(&Steam::CurrentClient()),
      chatMessageCallback_(this, &SteamMultiplayerLobby::OnLobbyChatMessage),
      dataUpdateCallback_(this, &SteamMultiplayerLobby::OnLobbyDataUpdatedCallback),
      chatUpdateCallback_(this, &SteamMultiplayerLobby::OnLobbyChatUpdate),
      kickedCallback_(this, &SteamMultiplayerLobby::OnLobbyMemberKicked) {}

// A joined lobby is left at once. One still waiting for its answer has no id to leave yet, so its
// call is handed to LateLobbyAnswer, which leaves the lobby when the answer names it.
SteamMultiplayerLobby::~SteamMultiplayerLobby() {
  Steam::ClientScope scope(*client_);
  if (state_ == JOINED) {
    Log(LOG_TRACE, "~MultiplayerLobby -> Lobby left");
    if (Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking())
      matchmaking->LeaveLobby(Steam::CSteamID(lobbyId_));
  } else {
    Log(LOG_TRACE, "~MultiplayerLobby -> Lobby destroyed, but LeaveLobby wasn't called");
  }
  if (createdResult_.IsActive()) {
    // Our own receiver is withdrawn before the call is handed on, so the answer cannot reach an
    // object that is being destroyed.
    createdResult_.Cancel();
    LateLobbyAnswer<Steam::LobbyCreated_t>::Instance().Catch(pendingCall_);
  }
  if (enteredResult_.IsActive()) {
    enteredResult_.Cancel();
    LateLobbyAnswer<Steam::LobbyEnter_t>::Instance().Catch(pendingCall_);
  }
}

void SteamMultiplayerLobby::Create(const LobbyCreateParams& params) {
  Steam::ClientScope scope(*client_);
  // Kept in members because the answer comes after this method has returned, and OnLobbyCreated
  // then applies the metadata and the limit.
  initialMetadata_ = params.initialMetadata;
  createMemberLimit_ = params.memberLimit;
  createAccess_ = params.access;
  Steam::ELobbyType type;
  if (!LobbyTypeOf(createAccess_, &type)) {
    state_ = FAILED;
    return Vyr::Fail<void>("SteamMultiplayerLobby::Create -> access %d has no lobby type", createAccess_);
  }
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  if (!matchmaking) {
    Log(LOG_WARNING, "SteamMultiplayerLobby::Create -> IO failure");
    state_ = FAILED;
    return;
  }
  // The handle is stored beside the call result so that the destructor can pass the same call on
  // if the lobby goes away before the answer.
  pendingCall_ = matchmaking->CreateLobby(type, createMemberLimit_);
  createdResult_.Set(pendingCall_, this, &SteamMultiplayerLobby::OnLobbyCreated);
  state_ = CREATING;
}

// The id asked for is not stored: lobbyId_ is set from the answer, so until the state is JOINED
// GetId does not name the lobby being joined.
void SteamMultiplayerLobby::Join(const VariantId& lobby) {
  Steam::ClientScope scope(*client_);
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  if (!matchmaking) {
    Log(LOG_WARNING, "SteamMultiplayerLobby::Join -> IO failure");
    state_ = FAILED;
    return;
  }
  pendingCall_ = matchmaking->JoinLobby(Steam::CSteamID(lobby.GetNumber()));
  enteredResult_.Set(pendingCall_, this, &SteamMultiplayerLobby::OnLobbyJoined);
  state_ = JOINING;
}

void SteamMultiplayerLobby::OnLobbyCreated(Steam::LobbyCreated_t* answer, bool ioFailure) {
  auto keep = weak_from_this().lock();  // observers may let the lobby go while they are told
  // The call has been answered, so no handle is left over that could be passed on later.
  pendingCall_ = Steam::k_uAPICallInvalid;
  if (ioFailure) {
    Log(LOG_WARNING, "SteamMultiplayerLobby::OnLobbyCreated -> IO failure");
    state_ = FAILED;
    return;
  }
  if (answer->m_eResult != Steam::k_EResultOK) {
    Log(LOG_WARNING, "SteamMultiplayerLobby::OnLobbyCreated -> %s",
        TextOf(CreateResultTexts(), answer->m_eResult).c_str());
    state_ = FAILED;
    return;
  }
  lobbyId_ = answer->m_ulSteamIDLobby;
  const Steam::CSteamID id(lobbyId_);
  // Limit and initial metadata are set before the state turns JOINED and before member events go
  // out, so holders do not see a joined lobby that still lacks its own data.
  if (Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking()) {
    matchmaking->SetLobbyMemberLimit(id, createMemberLimit_);
    for (const auto& [key, value] : initialMetadata_) matchmaking->SetLobbyData(id, key.c_str(), value.c_str());
  }
  state_ = JOINED;
  UpdateMembers();
}

void SteamMultiplayerLobby::OnLobbyJoined(Steam::LobbyEnter_t* answer, bool ioFailure) {
  // As after a creation, an observer may drop the last outside reference during UpdateMembers;
  // this one keeps the object alive until the method ends.
  auto keep = weak_from_this().lock();
  pendingCall_ = Steam::k_uAPICallInvalid;
  if (ioFailure) {
    Log(LOG_WARNING, "SteamMultiplayerLobby::OnLobbyJoined -> IO failure");
    state_ = FAILED;
    return;
  }
  const int response = static_cast<int>(answer->m_EChatRoomEnterResponse);
  if (response != Steam::k_EChatRoomEnterResponseSuccess) {
    Log(LOG_WARNING, "SteamMultiplayerLobby::OnLobbyJoined -> %s",
        TextOf(EnterResponseTexts(), response).c_str());
    // Separates refusals that may pass from final ones: response 4, a full lobby, sets the flag,
    // while 2, a chat that does not exist, clears it. It is written before the state, so whoever
    // sees FAILED finds it up to date.
    refusedForNow_ =
        response == Steam::k_EChatRoomEnterResponseNotAllowed || response == Steam::k_EChatRoomEnterResponseFull;
    state_ = FAILED;
    return;
  }
  lobbyId_ = answer->m_ulSteamIDLobby;
  state_ = JOINED;
  // The member list is still empty on a first join, so entering a lobby with three others posts
  // three joined events and none for the local user.
  UpdateMembers();
}

void SteamMultiplayerLobby::Post(LobbyEvent& event) { NotifyObservers(&event); }

// Compares Steam's current list with members_ by id. With A, B and the local user known and B, C
// and the local user reported, it posts C as joined and then A as left. Without the interface the
// old list simply stays.
void SteamMultiplayerLobby::UpdateMembers() {
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  if (!matchmaking) return;
  const Steam::CSteamID id(lobbyId_);
  const VariantId lobby(lobbyId_);
  const VariantId local(LocalSteamId());
  auto inList = [](const std::vector<std::shared_ptr<SteamMultiplayerLobbyMember>>& list, const VariantId& member) {
    return std::any_of(list.begin(), list.end(), [&](const auto& m) { return m->memberId == member; });
  };
  std::vector<std::shared_ptr<SteamMultiplayerLobbyMember>> updated;
  const int count = matchmaking->GetNumLobbyMembers(id);
  for (int i = 0; i < count; ++i) {
    const VariantId member(matchmaking->GetLobbyMemberByIndex(id, i).ConvertToUint64());
    // Every pass makes new member objects, even for members who stayed. Pointers from an earlier
    // GetMembers therefore differ from later ones, and members must be compared by memberId.
    updated.push_back(std::make_shared<SteamMultiplayerLobbyMember>(lobby, member));
    if (!inList(members_, member) && !(member == local)) {
      Log(LOG_TRACE, "SteamMultiplayerLobby::UpdateMembers -> Member joined: %llu",
          static_cast<unsigned long long>(member.GetNumber()));
      LobbyMemberEvent joined(&LobbyEventMemberJoined, lobby, member);
      Post(joined);
    }
  }
  for (const auto& old : members_) {
    if (inList(updated, old->memberId)) continue;
    Log(LOG_TRACE, "SteamMultiplayerLobby::UpdateMembers -> Member left: %s",
        PeerIdToString(old->memberId).c_str());
    LobbyMemberEvent left(&LobbyEventMemberLeft, lobby, old->memberId);
    Post(left);
  }
  // Replaced only at the end, since both comparisons above need the old list.
  members_ = std::move(updated);
}

void SteamMultiplayerLobby::OnLobbyChatMessage(Steam::LobbyChatMsg_t* message) {
  if (!IsThisLobby(message->m_ulSteamIDLobby)) return;
  auto keep = weak_from_this().lock();
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  if (!matchmaking) return;
  std::array<uint8_t, Steam::k_cubLobbyChatEntryMax> entry;
  // The callback carries only the entry's index, so the bytes are fetched here into a buffer of
  // the largest size a chat entry can have.
  const int length = matchmaking->GetLobbyChatEntry(Steam::CSteamID(lobbyId_), static_cast<int>(message->m_iChatID),
                                                    nullptr, entry.data(), static_cast<int>(entry.size()), nullptr);
  if (length <= 0) return;
  const VariantId sender(message->m_ulSteamIDUser);
  // A chat entry is one chunk as Send produced it. A null result means that this chunk gives no
  // message to deliver, so no event is posted for it.
  StrongRef<VectorFile> payload = fragmentation_.ReceiveChunk(entry.data(), static_cast<size_t>(length), sender);
  if (!payload) return;
  // Refers into the payload, which therefore has to stay alive while the message is built from
  // these bytes.
  const std::vector<uint8_t>& bytes = payload->Bytes();
  LobbyMessageEvent received(VariantId(lobbyId_), MultiplayerMessage(bytes.data(), bytes.size(), 0, sender));
  Post(received);
}

void SteamMultiplayerLobby::OnLobbyDataUpdatedCallback(Steam::LobbyDataUpdate_t* update) {
  if (!update->m_bSuccess || !IsThisLobby(update->m_ulSteamIDLobby)) return;
  auto keep = weak_from_this().lock();
  // Steam puts the lobby's own id in the member field when the lobby's data changed; any other id
  // there means a member's data. The event carries only the lobby id, so observers do not learn
  // which member it was.
  LobbyEvent event(update->m_ulSteamIDMember == lobbyId_ ? &LobbyEventDataUpdated : &LobbyEventMemberDataUpdated,
                   VariantId(lobbyId_));
  Post(event);
}

void SteamMultiplayerLobby::OnLobbyChatUpdate(Steam::LobbyChatUpdate_t* update) {
  if (!IsThisLobby(update->m_ulSteamIDLobby)) return;
  auto keep = weak_from_this().lock();
  Log(LOG_INFO, "SteamMultiplayerLobby::OnLobbyChatUpdate -> changed: %llu, making change: %llu, message: %s",
      static_cast<unsigned long long>(update->m_ulSteamIDUserChanged),
      static_cast<unsigned long long>(update->m_ulSteamIDMakingChange),
      TextOf(MemberStateTexts(), static_cast<int>(update->m_rgfChatMemberStateChange)).c_str());
  // The change flags serve only the log line. The list is read again in full, so joins, departures
  // and kicks all take the same path.
  UpdateMembers();
}

void SteamMultiplayerLobby::OnLobbyMemberKicked(Steam::LobbyKicked_t* kicked) {
  if (!IsThisLobby(kicked->m_ulSteamIDLobby)) return;
  Log(LOG_ERROR, "SteamMultiplayerLobby::OnLobbyMemberKicked");
  // Outside JOINED the report is only logged, so a repeated one does not announce the same
  // departures twice.
  if (state_ != JOINED) return;
  // Out of the lobby (its host is gone, or it dropped us): it is no lobby to play in any more, and every other member
  // is gone from where we stand; the holders see both.
  auto keep = weak_from_this().lock();
  // Set before any event is posted, so an observer asking for the state already finds the lobby
  // unusable. The destructor also no longer calls LeaveLobby, as it does so only for JOINED.
  state_ = FAILED;
  const VariantId lobby(lobbyId_);
  const VariantId local(LocalSteamId());
  std::vector<std::shared_ptr<SteamMultiplayerLobbyMember>> old = std::move(members_);
  // A moved-from vector has no guaranteed content; clearing it makes sure that an observer calling
  // GetMembers gets an empty list.
  members_.clear();
  for (const auto& member : old) {
    if (member->memberId == local) continue;
    Log(LOG_TRACE, "SteamMultiplayerLobby::OnLobbyMemberKicked -> Member left: %s",
        PeerIdToString(member->memberId).c_str());
    LobbyMemberEvent left(&LobbyEventMemberLeft, lobby, member->memberId);
    Post(left);
  }
}

VariantId SteamMultiplayerLobby::GetId() const { return VariantId(lobbyId_); }

void SteamMultiplayerLobby::SetOwner(const VariantId& member) {
  Steam::ClientScope scope(*client_);
  if (Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking())
    matchmaking->SetLobbyOwner(Steam::CSteamID(lobbyId_), Steam::CSteamID(member.GetNumber()));
}

VariantId SteamMultiplayerLobby::GetOwner() const {
  Steam::ClientScope scope(*client_);
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  return VariantId(matchmaking ? matchmaking->GetLobbyOwner(Steam::CSteamID(lobbyId_)).ConvertToUint64() : 0);
}

bool SteamMultiplayerLobby::IsOwner() const {
  // Needed for LocalSteamId, which enters no scope of its own; GetOwner enters the same client's
  // scope again for itself.
  Steam::ClientScope scope(*client_);
  return GetOwner() == VariantId(LocalSteamId());
}

bool SteamMultiplayerLobby::SetMetadata(const std::string& key, const std::string& value) {
  Steam::ClientScope scope(*client_);
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  return matchmaking && matchmaking->SetLobbyData(Steam::CSteamID(lobbyId_), key.c_str(), value.c_str());
}

std::string SteamMultiplayerLobby::GetMetadata(const std::string& key) const {
  Steam::ClientScope scope(*client_);
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  const char* value = matchmaking ? matchmaking->GetLobbyData(Steam::CSteamID(lobbyId_), key.c_str()) : nullptr;
  // Copied into a string, so the caller does not depend on Steam's buffer. A null value and a
  // missing interface both come back as empty text, and the caller cannot tell them apart.
  return value ? std::string(value) : std::string();
}

void SteamMultiplayerLobby::SetJoinable(bool joinable) {
  Steam::ClientScope scope(*client_);
  Log(LOG_TRACE, "SteamMultiplayerLobby::SetJoinable -> %s", joinable ? "true" : "false");
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  if (!matchmaking || !matchmaking->SetLobbyJoinable(Steam::CSteamID(lobbyId_), joinable))
    Log(LOG_WARNING, "SteamMultiplayerLobby::SetJoinable -> failed");
}

void SteamMultiplayerLobby::SetAccess(int32_t access) {
  Steam::ClientScope scope(*client_);
  Log(LOG_TRACE, "SteamMultiplayerLobby::SetAccess -> %d", access);
  Steam::ELobbyType type;
  // An access value out of range leaves the lobby's present type as it was; unlike in Create, the
  // state does not become FAILED.
  if (!LobbyTypeOf(access, &type)) {
    Log(LOG_WARNING, "SteamMultiplayerLobby::SetAccess -> access %d has no lobby type", access);
    return;
  }
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  if (!matchmaking || !matchmaking->SetLobbyType(Steam::CSteamID(lobbyId_), type))
    Log(LOG_WARNING, "SteamMultiplayerLobby::SetAccess -> failed");
}

void SteamMultiplayerLobby::SetMemberLimit(int32_t limit) {
  Steam::ClientScope scope(*client_);
  Log(LOG_TRACE, "SteamMultiplayerLobby::SetMemberLimit -> %d", limit);
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  if (!matchmaking || !matchmaking->SetLobbyMemberLimit(Steam::CSteamID(lobbyId_), limit))
    Log(LOG_WARNING, "SteamMultiplayerLobby::SetMemberLimit -> failed");
}

int32_t SteamMultiplayerLobby::GetMemberLimit() const {
  Steam::ClientScope scope(*client_);
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  // 0 means that the limit could not be read because the interface is missing.
  return matchmaking ? matchmaking->GetLobbyMemberLimit(Steam::CSteamID(lobbyId_)) : 0;
}

bool SteamMultiplayerLobby::Send(const void* bytes, size_t count) {
  Steam::ClientScope scope(*client_);
  // Goes through the same fragmentation_ member that OnLobbyChatMessage feeds received chunks to,
  // so the chunk format has to match on both sides.
  return fragmentation_.Send(lobbyId_, bytes, count);
}

std::vector<std::shared_ptr<MultiplayerLobbyMember>> SteamMultiplayerLobby::GetMembers() const {
  // Builds a new list of base class pointers. The caller's list does not change with later
  // updates, but it shares the member objects and keeps them alive.
  return {members_.begin(), members_.end()};
}

SteamMultiplayerLobbyMetadataCheck::SteamMultiplayerLobbyMetadataCheck(const VariantId& lobby)
    : client_(&Steam::CurrentClient()),
      lobbyId_(lobby.GetNumber()),
      dataUpdateCallback_(this, &SteamMultiplayerLobbyMetadataCheck::OnLobbyDataUpdated) {
  // Sent from the constructor body, when the update callback is already in place, so the answer
  // has somewhere to arrive. No scope is needed, as the client just remembered is the current one.
  if (Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking())
    matchmaking->RequestLobbyData(Steam::CSteamID(lobbyId_));
}

std::string SteamMultiplayerLobbyMetadataCheck::GetMetadata(const std::string& key) const {
  // The check may be asked long after it was made, so it returns to the client that sent the
  // request and holds the received data.
  Steam::ClientScope scope(*client_);
  Steam::ISteamMatchmaking* matchmaking = Steam::SteamMatchmaking();
  const char* value = matchmaking ? matchmaking->GetLobbyData(Steam::CSteamID(lobbyId_), key.c_str()) : nullptr;
  return value ? std::string(value) : std::string();
}

void SteamMultiplayerLobbyMetadataCheck::OnLobbyDataUpdated(Steam::LobbyDataUpdate_t* update) {
  if (!update->m_bSuccess)
    state_ = FAILED;
  else if (update->m_ulSteamIDLobby == lobbyId_)
    state_ = RECEIVED;
}

std::shared_ptr<MultiplayerLobby> SteamMultiplayer::CreateLobby(const LobbyCreateParams& params) {
  // Must be owned by a shared_ptr, because the answer handlers use weak_from_this to keep the
  // lobby alive. It is returned before Steam has answered, in state CREATING, or FAILED if the
  // request could not be made.
  auto lobby = std::make_shared<SteamMultiplayerLobby>();
  lobby->Create(params);
  return lobby;
}

std::shared_ptr<MultiplayerLobby> SteamMultiplayer::JoinLobby(const VariantId& lobby) {
  auto joining = std::make_shared<SteamMultiplayerLobby>();
  // Returns without waiting as well: the caller gets a lobby in state JOINING or FAILED and has to
  // follow its state.
  joining->Join(lobby);
  return joining;
}

std::shared_ptr<MultiplayerLobbyMetadataCheck> SteamMultiplayer::CreateLobbyMetadataCheck(const VariantId& lobby) {
  return std::make_shared<SteamMultiplayerLobbyMetadataCheck>(lobby);
}

}  // namespace Vyr
