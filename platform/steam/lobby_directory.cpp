#include "platform/steam/lobby_directory.h"

#include <algorithm>
#include <cstring>

#include "platform/steam/client_impl.h"

namespace Steam {
namespace {

// Lobby ids: universe 1, chat type, the lobby instance flag, then a number of the directory.
constexpr uint64_t kLobbyIdBase = 0x0186000000000000ull;
// Chat entries a lobby keeps for its members to fetch.
constexpr size_t kChatEntriesKept = 256;
// The most members a lobby may have.
constexpr int kMaxMembers = 250;

bool Refuse(uint64_t lobby, const std::string& why) {
  LogLine("Steam lobby " + std::to_string(lobby) + ": " + why);
  return false;
}

std::string Who(AccountID_t account) { return "account " + std::to_string(account); }

}  // namespace

class Matchmaking : public ISteamMatchmaking {
 public:
  explicit Matchmaking(Client::Impl& client) : c_(client) {}

  SteamAPICall_t CreateLobby(ELobbyType type, int maxMembers) override {
    LobbyDirectory& d = Dir();
    const SteamAPICall_t call = c_.self.NewCall();
    LobbyCreated_t created;
    if (maxMembers < 1 || maxMembers > kMaxMembers) {
      Refuse(0, Who(Me()) + " asked for a lobby of " + std::to_string(maxMembers) + " members");
      created.m_eResult = k_EResultInvalidParam;
    } else {
      LobbyDirectory::Lobby& lobby = d.lobbies_[kLobbyIdBase | d.nextLobby_];
      lobby.id = kLobbyIdBase | d.nextLobby_++;
      lobby.type = type;
      lobby.limit = maxMembers;
      lobby.owner = Me();
      lobby.members.push_back(LobbyDirectory::Member{&c_.self, Me(), LocalP2PEndpoint(c_), {}});
      created.m_ulSteamIDLobby = lobby.id;
      LobbyEnter_t entered;
      entered.m_ulSteamIDLobby = lobby.id;
      entered.m_EChatRoomEnterResponse = k_EChatRoomEnterResponseSuccess;
      c_.Post(entered);
    }
    c_.self.PostCallResult(call, LobbyCreated_t::k_iCallback, std::make_shared<LobbyCreated_t>(created), false);
    return call;
  }

  SteamAPICall_t JoinLobby(CSteamID id) override {
    const SteamAPICall_t call = c_.self.NewCall();
    LobbyEnter_t entered;
    entered.m_ulSteamIDLobby = id.ConvertToUint64();
    entered.m_EChatRoomEnterResponse = Enter(id.ConvertToUint64());
    c_.self.PostCallResult(call, LobbyEnter_t::k_iCallback, std::make_shared<LobbyEnter_t>(entered), false);
    return call;
  }

  void LeaveLobby(CSteamID id) override {
    if (LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64()))
      Dir().Leave(*lobby, c_.self, k_EChatMemberStateChangeLeft);
  }

  bool InviteUserToLobby(CSteamID id, CSteamID invitee) override {
    LobbyDirectory::Lobby* lobby = MemberOf(id, "invite");
    if (!lobby) return false;
    if (!invitee.IsValid()) return Refuse(lobby->id, Who(Me()) + " invited no account");
    LobbyInvite_t invite;
    invite.m_ulSteamIDUser = CSteamID::FromAccount(Me()).ConvertToUint64();
    invite.m_ulSteamIDLobby = lobby->id;
    invite.m_ulGameID = c_.state.appId;
    for (Client* client : Dir().clients_)
      if (client != &c_.self && client->State().initialised && client->Account() == invitee.GetAccountID())
        client->PostCallback(LobbyInvite_t::k_iCallback, std::make_shared<LobbyInvite_t>(invite));
    return true;
  }

  int GetNumLobbyMembers(CSteamID id) override {
    LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64());
    return lobby && Dir().FindMember(*lobby, c_.self) ? static_cast<int>(lobby->members.size()) : 0;
  }

  CSteamID GetLobbyMemberByIndex(CSteamID id, int index) override {
    LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64());
    if (!lobby || !Dir().FindMember(*lobby, c_.self) || index < 0 ||
        static_cast<size_t>(index) >= lobby->members.size())
      return CSteamID();
    return CSteamID::FromAccount(lobby->members[static_cast<size_t>(index)].account);
  }

  const char* GetLobbyData(CSteamID id, const char* key) override {
    LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64());
    return Give(lobby && key ? Lookup(lobby->data, key) : std::string());
  }

  bool SetLobbyData(CSteamID id, const char* key, const char* value) override {
    LobbyDirectory::Lobby* lobby = OwnerOf(id, "set lobby data");
    if (!lobby || !CheckEntry(lobby->id, key, value)) return false;
    Store(lobby->data, key, value);
    PostDataUpdate(*lobby, lobby->id);
    return true;
  }

  const char* GetLobbyMemberData(CSteamID id, CSteamID user, const char* key) override {
    LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64());
    if (!lobby || !key) return Give(std::string());
    for (const LobbyDirectory::Member& m : lobby->members)
      if (m.account == user.GetAccountID()) return Give(Lookup(m.data, key));
    return Give(std::string());
  }

  void SetLobbyMemberData(CSteamID id, const char* key, const char* value) override {
    LobbyDirectory::Lobby* lobby = MemberOf(id, "set member data");
    if (!lobby || !CheckEntry(lobby->id, key, value)) return;
    Store(Dir().FindMember(*lobby, c_.self)->data, key, value);
    PostDataUpdate(*lobby, CSteamID::FromAccount(Me()).ConvertToUint64());
  }

  bool SendLobbyChatMsg(CSteamID id, const void* body, int size) override {
    LobbyDirectory::Lobby* lobby = MemberOf(id, "send a chat entry");
    if (!lobby) return false;
    if (!body || size <= 0 || static_cast<size_t>(size) > k_cubLobbyChatEntryMax)
      return Refuse(lobby->id, Who(Me()) + " sent a chat entry of " + std::to_string(size) + " bytes");
    // The sender is the calling client, never what the entry claims.
    const int chatId = lobby->nextChatId++;
    const uint8_t* bytes = static_cast<const uint8_t*>(body);
    lobby->chat[chatId] = LobbyDirectory::ChatEntry{Me(), std::vector<uint8_t>(bytes, bytes + size)};
    while (lobby->chat.size() > kChatEntriesKept) lobby->chat.erase(lobby->chat.begin());
    LobbyChatMsg_t msg;
    msg.m_ulSteamIDLobby = lobby->id;
    msg.m_ulSteamIDUser = CSteamID::FromAccount(Me()).ConvertToUint64();
    msg.m_eChatEntryType = k_EChatEntryTypeChatMsg;
    msg.m_iChatID = static_cast<uint32_t>(chatId);
    Dir().PostToMembers(*lobby, LobbyChatMsg_t::k_iCallback, std::make_shared<LobbyChatMsg_t>(msg));
    return true;
  }

  int GetLobbyChatEntry(CSteamID id, int chatId, CSteamID* user, void* data, int size,
                        EChatEntryType* type) override {
    LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64());
    if (!lobby || !Dir().FindMember(*lobby, c_.self)) return 0;
    auto it = lobby->chat.find(chatId);
    if (it == lobby->chat.end()) return 0;
    if (user) *user = CSteamID::FromAccount(it->second.sender);
    if (type) *type = k_EChatEntryTypeChatMsg;
    const size_t copied = data && size > 0 ? std::min(it->second.bytes.size(), static_cast<size_t>(size)) : 0;
    if (copied) std::memcpy(data, it->second.bytes.data(), copied);
    return static_cast<int>(copied);
  }

  bool RequestLobbyData(CSteamID id) override {
    LobbyDataUpdate_t update;
    update.m_ulSteamIDLobby = id.ConvertToUint64();
    update.m_ulSteamIDMember = id.ConvertToUint64();
    update.m_bSuccess = Dir().Find(id.ConvertToUint64()) ? 1 : 0;
    c_.Post(update);
    return update.m_bSuccess != 0;
  }

  bool SetLobbyMemberLimit(CSteamID id, int maxMembers) override {
    LobbyDirectory::Lobby* lobby = OwnerOf(id, "set the member limit");
    if (!lobby) return false;
    if (maxMembers < 1 || maxMembers > kMaxMembers)
      return Refuse(lobby->id, Who(Me()) + " asked for a member limit of " + std::to_string(maxMembers));
    lobby->limit = maxMembers;
    PostDataUpdate(*lobby, lobby->id);
    return true;
  }

  int GetLobbyMemberLimit(CSteamID id) override {
    LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64());
    return lobby ? lobby->limit : 0;
  }

  bool SetLobbyType(CSteamID id, ELobbyType type) override {
    LobbyDirectory::Lobby* lobby = OwnerOf(id, "set the lobby type");
    if (!lobby) return false;
    lobby->type = type;
    return true;
  }

  bool SetLobbyJoinable(CSteamID id, bool joinable) override {
    LobbyDirectory::Lobby* lobby = OwnerOf(id, "set joinable");
    if (!lobby) return false;
    lobby->joinable = joinable;
    return true;
  }

  CSteamID GetLobbyOwner(CSteamID id) override {
    LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64());
    return lobby ? CSteamID::FromAccount(lobby->owner) : CSteamID();
  }

  bool SetLobbyOwner(CSteamID id, CSteamID newOwner) override {
    LobbyDirectory::Lobby* lobby = OwnerOf(id, "hand the lobby over");
    if (!lobby) return false;
    const bool member = std::any_of(lobby->members.begin(), lobby->members.end(), [&](auto& m) {
      return m.account == newOwner.GetAccountID();
    });
    if (!member || !newOwner.IsValid())
      return Refuse(lobby->id, Who(Me()) + " handed the lobby to " + Who(newOwner.GetAccountID()) +
                                   ", who is no member");
    lobby->owner = newOwner.GetAccountID();
    PostDataUpdate(*lobby, lobby->id);
    return true;
  }

 private:
  LobbyDirectory& Dir() { return *c_.directory; }
  AccountID_t Me() const { return c_.state.account; }

  const char* Give(std::string text) {
    c_.answer = std::move(text);
    return c_.answer.c_str();
  }

  static std::string Lookup(const std::map<std::string, std::string>& data, const char* key) {
    auto it = data.find(key);
    return it == data.end() ? std::string() : it->second;
  }

  static void Store(std::map<std::string, std::string>& data, const char* key, const char* value) {
    if (!value || !*value)
      data.erase(key);
    else
      data[key] = value;
  }

  bool CheckEntry(uint64_t lobby, const char* key, const char* value) {
    const size_t keyLength = key ? std::strlen(key) : 0;
    if (keyLength == 0 || keyLength > k_nMaxLobbyKeyLength)
      return Refuse(lobby, Who(Me()) + " gave a data key of " + std::to_string(keyLength) + " bytes");
    const size_t valueLength = value ? std::strlen(value) : 0;
    if (valueLength > k_cubChatMetadataMax)
      return Refuse(lobby, Who(Me()) + " gave a data value of " + std::to_string(valueLength) + " bytes");
    return true;
  }

  LobbyDirectory::Lobby* MemberOf(CSteamID id, const char* what) {
    LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64());
    if (!lobby) {
      Refuse(id.ConvertToUint64(), Who(Me()) + " may not " + what + ": no such lobby");
      return nullptr;
    }
    if (!Dir().FindMember(*lobby, c_.self)) {
      Refuse(lobby->id, Who(Me()) + " may not " + what + ": not a member");
      return nullptr;
    }
    return lobby;
  }

  LobbyDirectory::Lobby* OwnerOf(CSteamID id, const char* what) {
    LobbyDirectory::Lobby* lobby = MemberOf(id, what);
    if (lobby && lobby->owner != Me()) {
      Refuse(lobby->id, Who(Me()) + " may not " + what + ": not the owner");
      return nullptr;
    }
    return lobby;
  }

  void PostDataUpdate(const LobbyDirectory::Lobby& lobby, uint64_t member) {
    LobbyDataUpdate_t update;
    update.m_ulSteamIDLobby = lobby.id;
    update.m_ulSteamIDMember = member;
    update.m_bSuccess = 1;
    Dir().PostToMembers(lobby, LobbyDataUpdate_t::k_iCallback, std::make_shared<LobbyDataUpdate_t>(update));
  }

  EChatRoomEnterResponse Enter(uint64_t id) {
    LobbyDirectory::Lobby* lobby = Dir().Find(id);
    if (!lobby) {
      Refuse(id, Who(Me()) + " may not join: no such lobby");
      return k_EChatRoomEnterResponseDoesntExist;
    }
    if (Dir().FindMember(*lobby, c_.self)) return k_EChatRoomEnterResponseSuccess;
    // One account, one member: a second client claiming an account already in is someone else.
    if (Me() == 0 || std::any_of(lobby->members.begin(), lobby->members.end(),
                                 [&](auto& m) { return m.account == Me(); })) {
      Refuse(id, Who(Me()) + " may not join: the account is already a member");
      return k_EChatRoomEnterResponseNotAllowed;
    }
    if (!lobby->joinable) {
      Refuse(id, Who(Me()) + " may not join: the lobby is not joinable");
      return k_EChatRoomEnterResponseNotAllowed;
    }
    if (lobby->members.size() >= static_cast<size_t>(lobby->limit)) {
      Refuse(id, Who(Me()) + " may not join: the lobby is full");
      return k_EChatRoomEnterResponseFull;
    }
    LobbyChatUpdate_t update;
    update.m_ulSteamIDLobby = id;
    update.m_ulSteamIDUserChanged = update.m_ulSteamIDMakingChange = CSteamID::FromAccount(Me()).ConvertToUint64();
    update.m_rgfChatMemberStateChange = k_EChatMemberStateChangeEntered;
    Dir().PostToMembers(*lobby, LobbyChatUpdate_t::k_iCallback, std::make_shared<LobbyChatUpdate_t>(update));
    lobby->members.push_back(LobbyDirectory::Member{&c_.self, Me(), LocalP2PEndpoint(c_), {}});
    return k_EChatRoomEnterResponseSuccess;
  }

  Client::Impl& c_;
};

std::shared_ptr<LobbyDirectory> LobbyDirectory::Process() {
  static std::shared_ptr<LobbyDirectory>* directory = new std::shared_ptr<LobbyDirectory>(new LobbyDirectory);
  return *directory;
}

LobbyDirectory::LobbyDirectory() = default;
LobbyDirectory::~LobbyDirectory() = default;

void LobbyDirectory::Attach(Client& client) {
  if (std::find(clients_.begin(), clients_.end(), &client) == clients_.end()) clients_.push_back(&client);
}

void LobbyDirectory::Detach(Client& client) {
  LeaveAll(client);
  std::erase(clients_, &client);
}

void LobbyDirectory::LeaveAll(Client& client) {
  std::vector<uint64_t> ids;
  for (auto& [id, lobby] : lobbies_)
    if (FindMember(lobby, client)) ids.push_back(id);
  for (uint64_t id : ids)
    if (Lobby* lobby = Find(id)) Leave(*lobby, client, k_EChatMemberStateChangeDisconnected);
}

bool LobbyDirectory::SharesLobby(AccountID_t self, AccountID_t other, P2PEndpoint* endpoint) const {
  for (const auto& [id, lobby] : lobbies_) {
    auto has = [&](AccountID_t a) {
      return std::find_if(lobby.members.begin(), lobby.members.end(), [&](auto& m) { return m.account == a; });
    };
    auto mine = has(self), theirs = has(other);
    if (mine == lobby.members.end() || theirs == lobby.members.end() || mine == theirs) continue;
    if (endpoint) *endpoint = theirs->endpoint;
    return true;
  }
  return false;
}

LobbyDirectory::Lobby* LobbyDirectory::Find(uint64_t id) {
  auto it = lobbies_.find(id);
  return it == lobbies_.end() ? nullptr : &it->second;
}

LobbyDirectory::Member* LobbyDirectory::FindMember(Lobby& lobby, const Client& client) {
  for (Member& m : lobby.members)
    if (m.client == &client) return &m;
  return nullptr;
}

void LobbyDirectory::Leave(Lobby& lobby, Client& client, EChatMemberStateChange change) {
  auto it = std::find_if(lobby.members.begin(), lobby.members.end(), [&](auto& m) { return m.client == &client; });
  if (it == lobby.members.end()) return;
  const AccountID_t account = it->account;
  lobby.members.erase(it);
  if (lobby.members.empty()) {
    lobbies_.erase(lobby.id);
    return;
  }
  // The first member still in takes over a lobby its owner left.
  if (lobby.owner == account) lobby.owner = lobby.members.front().account;
  LobbyChatUpdate_t update;
  update.m_ulSteamIDLobby = lobby.id;
  update.m_ulSteamIDUserChanged = update.m_ulSteamIDMakingChange = CSteamID::FromAccount(account).ConvertToUint64();
  update.m_rgfChatMemberStateChange = change;
  PostToMembers(lobby, LobbyChatUpdate_t::k_iCallback, std::make_shared<LobbyChatUpdate_t>(update));
}

void LobbyDirectory::PostToMembers(const Lobby& lobby, int callbackId, std::shared_ptr<const void> data) {
  for (const Member& m : lobby.members) m.client->PostCallback(callbackId, data);
}

std::unique_ptr<ISteamMatchmaking> MakeMatchmaking(Client::Impl& client) {
  return std::make_unique<Matchmaking>(client);
}

}  // namespace Steam
