#include "platform/steam/lobby_directory.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <enet/enet.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/steam/client_impl.h"
#include "platform/steam/enet_pump.h"

namespace Steam {
namespace {

// Lobby ids of one process: universe 1, chat type, the lobby instance flag, then a number.
constexpr uint64_t kLobbyIdBase = 0x0186000000000000ull;
// Chat entries a lobby keeps for its members to fetch.
constexpr size_t kChatEntriesKept = 256;
// The most members a lobby may have.
constexpr int kMaxMembers = 250;

// Past the entries kept, the oldest entry of the member holding the most goes, so that one member's burst never pushes
// the others' entries out before they were fetched.
template <class Chat>
void TrimChat(Chat& chat) {
  while (chat.size() > kChatEntriesKept) {
    std::map<AccountID_t, size_t> held;
    for (const auto& kept : chat) ++held[kept.second.sender];
    const AccountID_t most =
        std::max_element(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    chat.erase(std::find_if(chat.begin(), chat.end(), [most](const auto& kept) { return kept.second.sender == most; }));
  }
}
// The most data entries a lobby or member holds.
constexpr size_t kMaxDataEntries = 4096;
// The most bytes of keys and values a lobby and its members hold together, so that the lobby's
// state always fits one message to members of other processes.
constexpr size_t kMaxLobbyDataBytes = 512 * 1024;
// Entry files larger than this are not read.
constexpr std::streamsize kMaxEntryFileBytes = 256 * 1024;
// Invite files are a few short lines.
constexpr std::streamsize kMaxInviteFileBytes = 512;
// Invite files one lobby may have waiting for their invitees, and invite files one pass reads.
constexpr size_t kMaxPendingInvites = 32;
constexpr size_t kMaxInvitesRead = 64;
// User files one listing reads, and the bytes of a persona name one holds.
constexpr size_t kMaxUserFilesRead = 64;
constexpr size_t kMaxPersonaBytes = 63;
// Lobbies one client may be in when it creates another.
constexpr size_t kMaxLobbiesPerClient = 16;

// Requests of a member of another process, and what the host sends back.
enum Kind : uint8_t {
  kJoin = 1,
  kLeave = 2,
  kSetData = 3,
  kSetMemberData = 4,
  kChat = 5,
  kSetLimit = 6,
  kSetType = 7,
  kSetJoinable = 8,
  kSetOwner = 9,
  kInvite = 10,
  kAnswer = 20,
  kSnapshot = 21,
  kEvent = 22,
  kChatEntry = 23,
};

// A member whose process died answers nothing: it leaves the lobby once its link has been silent this long (ENet's
// own limits would keep it up to half a minute, its place taken from a player starting the game again). The pump
// answers for a busy process, so silence means a process that stands still. The lobby keeps a member twice as long
// as the program's peer-to-peer connections (5 s) keep a peer: a link that dropped in a battle is taken up again
// between members who are still in one lobby, and a stand-still shorter than this loses no member.
constexpr uint32_t kMemberTimeoutMs = 10000;
// A member that found its host gone waits this long for the lobby's heir to host it: the heir notices only once its
// own link to the host times out, which may come a whole member timeout after this member's did.
constexpr uint32_t kFollowWaitMs = 2 * kMemberTimeoutMs;
// A connection that has not asked to join this long after it came is dropped: idle connections take no member's place.
constexpr int kJoinTimeoutMs = 5000;
// A host that has not answered a join this long is taken as unreachable: a running host's pump answers on this machine
// within milliseconds, and ENet's own limit would keep a player waiting on a dead host for half a minute a try.
constexpr uint32_t kJoinAnswerMs = 5000;
// Bytes waiting in ENet for one member of another process at most (a few whole lobby states): a member that takes its
// lobby's updates slower than they come is dropped rather than growing the host without bound.
constexpr size_t kMaxQueuedBytesPerMember = 4u * 1024 * 1024;
// While this much of what a member was sent waits to be acknowledged, it is sent nothing more: its states and events
// wait, merged, for a later service instead of piling up in ENet, so that a member that takes its updates as fast as
// a loaded link carries them is never dropped for another member's changes.
constexpr size_t kSendAheadBytes = 1024 * 1024;
// Requests one connection may have taken in one service of the host, and events of all connections together: the rest
// waits in ENet (which bounds what it keeps for a peer) for the next service, so that one member's burst neither
// stalls the host's frame and its join time-out nor keeps the other members' requests waiting behind it.
constexpr size_t kRequestsPerConnection = 64;
constexpr size_t kEventsPerService = 512;
// Bytes of requests held back for one connection at most: the pump's backlog, taken after a slow frame, may hand out
// more of one connection than its share. A connection past them is dropped.
constexpr size_t kMaxHeldBytesPerConnection = 4u * 1024 * 1024;

bool Refuse(uint64_t lobby, const std::string& why) {
  LogLine("Steam lobby " + std::to_string(lobby) + ": " + why);
  return false;
}

std::string Who(AccountID_t account) { return "account " + std::to_string(account); }

std::string EndpointText(const ENetAddress& address) {
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address.host, text, sizeof(text));
  return std::string(text) + ":" + std::to_string(address.port);
}

class Out {
 public:
  explicit Out(uint8_t kind) { bytes.push_back(kind); }
  Out& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Out& U16(uint16_t v) { return Le(v, 2); }
  Out& U32(uint32_t v) { return Le(v, 4); }
  Out& U64(uint64_t v) { return Le(v, 8); }
  Out& Bytes(const void* data, size_t size) {
    U32(static_cast<uint32_t>(size));
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
    return *this;
  }
  Out& Str(const std::string& s) { return Bytes(s.data(), s.size()); }
  std::vector<uint8_t> bytes;

 private:
  Out& Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
};

// Reads a message strictly: any read past the end, any length over its bound, marks it bad.
class In {
 public:
  In(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t U8() { return static_cast<uint8_t>(Le(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Le(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
  uint64_t U64() { return Le(8); }
  std::vector<uint8_t> Bytes(size_t max) {
    const uint32_t n = U32();
    if (!ok_ || n > max || n > size_ - pos_) {
      ok_ = false;
      return {};
    }
    std::vector<uint8_t> out(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return out;
  }
  std::string Str(size_t max) {
    std::vector<uint8_t> b = Bytes(max);
    return std::string(b.begin(), b.end());
  }
  // A count of entries of at least `entryBytes` each that can still follow, at most `max`.
  uint32_t Count(size_t entryBytes, size_t max) {
    const uint32_t n = U32();
    if (!ok_ || n > max || n > (size_ - pos_) / entryBytes) ok_ = false;
    return ok_ ? n : 0;
  }
  bool Whole() const { return ok_ && pos_ == size_; }
  bool Ok() const { return ok_; }

 private:
  uint64_t Le(int n) {
    if (!ok_ || size_ - pos_ < static_cast<size_t>(n)) {
      ok_ = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += static_cast<size_t>(n);
    return v;
  }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

void SendTo(ENetPeer* peer, const std::vector<uint8_t>& bytes) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (enet_peer_send(peer, 0, packet) < 0) enet_packet_destroy(packet);
}

// The bytes ENet holds for a peer: queued, and sent but not yet acknowledged.
size_t QueuedBytes(ENetPeer* peer) {
  size_t bytes = 0;
  for (ENetList* list : {&peer->outgoingCommands, &peer->sentReliableCommands})
    for (ENetListIterator it = enet_list_begin(list); it != enet_list_end(list); it = enet_list_next(it))
      bytes += reinterpret_cast<ENetOutgoingCommand*>(it)->fragmentLength;
  return bytes;
}

ENetHost* OpenSocket(const std::string& address, size_t peers, P2PEndpoint* bound) {
  if (!StartEnet()) return nullptr;
  ENetAddress at;
  if (enet_address_set_host_ip(&at, address.c_str()) != 0) return nullptr;
  at.port = 0;
  ENetHost* host = enet_host_create(&at, peers, 1, 0, 0);
  if (!host) return nullptr;
  // Lobby traffic is small; nothing larger is taken.
  host->maximumPacketSize = 1024 * 1024;
  ENetAddress local;
  if (enet_socket_get_address(host->socket, &local) != 0) {
    enet_host_destroy(host);
    return nullptr;
  }
  if (bound) *bound = P2PEndpoint{ntohl(at.host), local.port};
  PumpAdopt(host);
  return host;
}

// A connection past its share leaves ENet's dispatch queue for the rest of a service, so that ENet hands out the other
// connections' events; its own stay in ENet until it is put back.
bool Receives(const ENetPeer* peer) {
  return peer->state == ENET_PEER_STATE_CONNECTED || peer->state == ENET_PEER_STATE_DISCONNECT_LATER;
}

void Park(ENetPeer* peer) {
  if (!Receives(peer) || !(peer->flags & ENET_PEER_FLAG_NEEDS_DISPATCH)) return;
  enet_list_remove(&peer->dispatchList);
  peer->flags = static_cast<enet_uint16>(peer->flags & ~ENET_PEER_FLAG_NEEDS_DISPATCH);
}

void Unpark(ENetHost* host, ENetPeer* peer) {
  if (!Receives(peer) || (peer->flags & ENET_PEER_FLAG_NEEDS_DISPATCH) || enet_list_empty(&peer->dispatchedCommands))
    return;
  enet_list_insert(enet_list_end(&host->dispatchQueue), &peer->dispatchList);
  peer->flags = static_cast<enet_uint16>(peer->flags | ENET_PEER_FLAG_NEEDS_DISPATCH);
}

void CloseSocket(ENetHost* host) {
  if (!host) return;
  PumpForget(host);
  for (size_t i = 0; i < host->peerCount; ++i)
    if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&host->peers[i], 0);
  enet_host_flush(host);
  enet_host_destroy(host);
}

// Structures sent to other processes as their bytes carry no leftover memory in their padding (and two alike are
// byte for byte alike).
template <class T>
void ZeroFill(T& data) {
  std::memset(static_cast<void*>(&data), 0, sizeof(T));
}

// What a lobby's members hear of one member's coming or going.
LobbyChatUpdate_t MemberChange(uint64_t lobby, AccountID_t account, EChatMemberStateChange change) {
  LobbyChatUpdate_t update;
  ZeroFill(update);
  update.m_ulSteamIDLobby = lobby;
  update.m_ulSteamIDUserChanged = update.m_ulSteamIDMakingChange = CSteamID::FromAccount(account).ConvertToUint64();
  update.m_rgfChatMemberStateChange = change;
  return update;
}

bool ValidKey(const std::string& key) { return !key.empty() && key.size() <= k_nMaxLobbyKeyLength; }
bool ValidValue(const std::string& value) { return value.size() <= k_cubChatMetadataMax; }

// The bounds of a data entry, lobby's or member's, refused with a line.
bool CheckEntry(uint64_t lobby, AccountID_t actor, const std::string& key, const std::string& value) {
  if (!ValidKey(key))
    return Refuse(lobby, Who(actor) + " gave a data key of " + std::to_string(key.size()) + " bytes");
  if (!ValidValue(value))
    return Refuse(lobby, Who(actor) + " gave a data value of " + std::to_string(value.size()) + " bytes");
  return true;
}

bool CheckChat(uint64_t lobby, AccountID_t actor, size_t size) {
  if (size > 0 && size <= k_cubLobbyChatEntryMax) return true;
  return Refuse(lobby, Who(actor) + " sent a chat entry of " + std::to_string(size) + " bytes");
}

bool CheckLimit(uint64_t lobby, AccountID_t actor, int limit) {
  if (limit >= 1 && limit <= kMaxMembers) return true;
  return Refuse(lobby, Who(actor) + " asked for a member limit of " + std::to_string(limit));
}

void WriteData(Out& out, const std::map<std::string, std::string>& data) {
  out.U32(static_cast<uint32_t>(data.size()));
  for (const auto& [k, v] : data) out.Str(k).Str(v);
}

bool ReadData(In& in, std::map<std::string, std::string>& data) {
  const uint32_t n = in.Count(8, kMaxDataEntries);
  for (uint32_t i = 0; i < n && in.Ok(); ++i) {
    std::string key = in.Str(k_nMaxLobbyKeyLength), value = in.Str(k_cubChatMetadataMax);
    if (!ValidKey(key)) return false;
    data[key] = value;
  }
  return in.Ok();
}

std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

bool Unhex(const std::string& hex, std::string* out) {
  if (hex.size() % 2) return false;
  out->clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int v = 0;
    for (size_t j = i; j < i + 2; ++j) {
      const char c = hex[j];
      v = v * 16 + (c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1000);
    }
    if (v < 0) return false;
    out->push_back(static_cast<char>(v));
  }
  return true;
}

bool ParseNumber(const std::string& text, uint64_t max, uint64_t* value) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  *value = v;
  return true;
}

// A folder only this user can use: made when missing, refused when it is a link, another user's,
// or open to others.
bool PrivateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

std::string EntryName(uint64_t lobby) {
  char name[32];
  std::snprintf(name, sizeof(name), "%016llx.lobby", static_cast<unsigned long long>(lobby));
  return name;
}

// An invite file's name: the invitee, the lobby and the inviter.
std::string InviteName(uint64_t invitee, uint64_t lobby, uint64_t inviter) {
  char name[48];
  std::snprintf(name, sizeof(name), "%08llx-%016llx-%08llx.invite", static_cast<unsigned long long>(invitee),
                static_cast<unsigned long long>(lobby), static_cast<unsigned long long>(inviter));
  return name;
}

// A running client's user file: its account.
std::string UserFileName(AccountID_t account) {
  char name[24];
  std::snprintf(name, sizeof(name), "%08llx.user", static_cast<unsigned long long>(account));
  return name;
}

bool IsHex(const std::string& text, size_t from, size_t count) {
  return text.size() >= from + count &&
         std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                     text.begin() + static_cast<std::ptrdiff_t>(from + count),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsUserFileName(const std::string& name) { return name.size() == 13 && IsHex(name, 0, 8) && name.compare(8, 5, ".user") == 0; }

bool IsInviteName(const std::string& name) {
  return name.size() == 41 && IsHex(name, 0, 8) && name[8] == '-' && IsHex(name, 9, 16) && name[25] == '-' &&
         IsHex(name, 26, 8) && name.compare(34, 7, ".invite") == 0;
}

// Written beside its place and moved there, so a reader never sees half of it.
bool WriteFileWhole(const std::string& path, const std::string& text) {
  const std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::remove(tmp.c_str());
      return false;
    }
  }
  ::chmod(tmp.c_str(), 0600);
  if (std::rename(tmp.c_str(), path.c_str()) == 0) return true;
  std::remove(tmp.c_str());
  return false;
}

using Fields = std::vector<std::pair<std::string, std::string>>;
enum class FileRead { Ok, Missing, Unusable };

// The "name value" lines, the first `maxLines` of them, of a file of this user of at most `maxBytes`.
FileRead ReadFields(const std::string& path, std::streamsize maxBytes, Fields* fields, size_t maxLines = SIZE_MAX) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return FileRead::Missing;
  if (!S_ISREG(info.st_mode) || info.st_uid != ::getuid() || info.st_size > maxBytes) return FileRead::Unusable;
  std::ifstream in(path);
  if (!in) return FileRead::Missing;
  std::string line;
  while (fields->size() < maxLines && std::getline(in, line)) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) return FileRead::Unusable;
    fields->emplace_back(line.substr(0, space), line.substr(space + 1));
  }
  return FileRead::Ok;
}

// The first `count` fields: the names in order, each a number within its limit.
bool ParseFields(const Fields& fields, const char* const* names, const uint64_t* limits, size_t count,
                 uint64_t* values) {
  if (fields.size() < count) return false;
  for (size_t i = 0; i < count; ++i)
    if (fields[i].first != names[i] || !ParseNumber(fields[i].second, limits[i], &values[i])) return false;
  return true;
}

}  // namespace

uint64_t HostedLobbyId(P2PEndpoint host) {
  return (kHostedLobbyMarker << 48) | (static_cast<uint64_t>(host.address) << 16) | host.port;
}

bool HostedLobbyHost(uint64_t id, P2PEndpoint* host) {
  if ((id >> 48) != kHostedLobbyMarker) return false;
  P2PEndpoint at{static_cast<uint32_t>(id >> 16), static_cast<uint16_t>(id & 0xffff)};
  if (at.port == 0 || at.address == 0) return false;
  if (host) *host = at;
  return true;
}

class Matchmaking : public ISteamMatchmaking {
 public:
  explicit Matchmaking(Client::Impl& client) : c_(client) {}

  SteamAPICall_t CreateLobby(ELobbyType type, int maxMembers) override {
    NetworkGuard guard;
    LobbyDirectory& d = Dir();
    const SteamAPICall_t call = c_.self.NewCall();
    LobbyCreated_t created;
    if (c_.state.failLobbyIO) return FailedCall<LobbyCreated_t>(call);
    if (maxMembers < 1 || maxMembers > kMaxMembers) {
      Refuse(0, Who(Me()) + " asked for a lobby of " + std::to_string(maxMembers) + " members");
      created.m_eResult = k_EResultInvalidParam;
    } else if (LobbiesIn() >= kMaxLobbiesPerClient) {
      Refuse(0, Who(Me()) + " may not create a lobby: it is in " + std::to_string(LobbiesIn()) + " lobbies");
      created.m_eResult = k_EResultLimitExceeded;
    } else {
      LobbyDirectory::Lobby lobby;
      lobby.id = kLobbyIdBase | d.nextLobby_++;
      lobby.type = type;
      lobby.limit = maxMembers;
      lobby.owner = Me();
      lobby.members.push_back(LobbyDirectory::Member::Of(&c_.self, nullptr, Me(), LocalP2PEndpoint(c_)));
      if (d.reach_ == LobbyDirectory::Reach::BetweenProcesses && !d.Host(lobby, c_.self)) {
        created.m_eResult = k_EResultNoConnection;
      } else {
        const uint64_t id = lobby.id;
        d.lobbies_[id] = std::move(lobby);
        // Listed at once; later changes are written once per service.
        d.WriteEntryNow(d.lobbies_[id]);
        created.m_ulSteamIDLobby = id;
        LobbyEnter_t entered;
        entered.m_ulSteamIDLobby = id;
        entered.m_EChatRoomEnterResponse = k_EChatRoomEnterResponseSuccess;
        c_.Post(entered);
      }
    }
    c_.self.PostCallResult(call, LobbyCreated_t::k_iCallback, std::make_shared<LobbyCreated_t>(created), false);
    return call;
  }

  SteamAPICall_t JoinLobby(CSteamID id) override {
    NetworkGuard guard;
    if (c_.state.failLobbyIO) return FailedCall<LobbyEnter_t>(c_.self.NewCall());
    const uint64_t lobbyId = id.ConvertToUint64();
    LobbyDirectory::Lobby* lobby = Dir().Find(lobbyId);
    if (!lobby && Dir().reach_ == LobbyDirectory::Reach::BetweenProcesses && HostedLobbyHost(lobbyId, nullptr))
      return Dir().JoinRemote(c_.self, lobbyId);
    const SteamAPICall_t call = c_.self.NewCall();
    LobbyEnter_t entered;
    entered.m_ulSteamIDLobby = lobbyId;
    if (!lobby) {
      Refuse(lobbyId, Who(Me()) + " may not join: no such lobby");
      entered.m_EChatRoomEnterResponse = k_EChatRoomEnterResponseDoesntExist;
    } else if (Dir().FindMember(*lobby, c_.self)) {
      entered.m_EChatRoomEnterResponse = k_EChatRoomEnterResponseSuccess;
    } else {
      entered.m_EChatRoomEnterResponse =
          Dir().Enter(*lobby, LobbyDirectory::Member::Of(&c_.self, nullptr, Me(), LocalP2PEndpoint(c_)));
    }
    c_.self.PostCallResult(call, LobbyEnter_t::k_iCallback, std::make_shared<LobbyEnter_t>(entered), false);
    return call;
  }

  void LeaveLobby(CSteamID id) override {
    NetworkGuard guard;
    if (LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64())) {
      if (Dir().FindMember(*lobby, c_.self)) Dir().Leave(*lobby, Me(), k_EChatMemberStateChangeLeft);
    } else if (LobbyDirectory::Remote* remote = Dir().FindRemote(id.ConvertToUint64(), c_.self)) {
      Dir().SendRequest(*remote, Out(kLeave).bytes);
      Dir().DropRemote(*remote);
      if (!Dir().servicing_) Dir().PurgeRemotes();
    }
  }

  bool InviteUserToLobby(CSteamID id, CSteamID invitee) override {
    NetworkGuard guard;
    auto someone = [&](uint64_t lobby) {
      return invitee.IsValid() || Refuse(lobby, Who(Me()) + " invited no account");
    };
    if (LobbyDirectory::Lobby* lobby = Local(id, "invite"))
      return someone(lobby->id) && Dir().Invite(*lobby, Me(), invitee.GetAccountID(), c_.state.appId);
    // The host of another process's lobby sends it on as from the member this client joined as.
    return Forward(id, "invite", false, Out(kInvite).U32(invitee.GetAccountID()).U64(c_.state.appId),
                   [&](LobbyDirectory::Lobby& l) { return someone(l.id); });
  }

  int GetNumLobbyMembers(CSteamID id) override {
    NetworkGuard guard;
    LobbyDirectory::Lobby* lobby = Known(id);
    if (!lobby) lobby = Dir().Listed(id.ConvertToUint64(), c_.self);
    return lobby ? static_cast<int>(lobby->members.size()) : 0;
  }

  CSteamID GetLobbyMemberByIndex(CSteamID id, int index) override {
    NetworkGuard guard;
    LobbyDirectory::Lobby* lobby = Known(id);
    if (!lobby || index < 0 || static_cast<size_t>(index) >= lobby->members.size()) return CSteamID();
    return CSteamID::FromAccount(lobby->members[static_cast<size_t>(index)].account);
  }

  const char* GetLobbyData(CSteamID id, const char* key) override {
    NetworkGuard guard;
    LobbyDirectory::Lobby* lobby = Readable(id);
    return Give(lobby && key ? Lookup(lobby->data, key) : std::string());
  }

  bool SetLobbyData(CSteamID id, const char* key, const char* value) override {
    NetworkGuard guard;
    const std::string k = key ? key : "", v = value ? value : "";
    if (LobbyDirectory::Lobby* lobby = Local(id, "set lobby data")) return Dir().SetData(*lobby, Me(), k, v);
    return Forward(id, "set lobby data", true, Out(kSetData).Str(k).Str(v), [&](LobbyDirectory::Lobby& l) {
      return CheckEntry(l.id, Me(), k, v);
    });
  }

  const char* GetLobbyMemberData(CSteamID id, CSteamID user, const char* key) override {
    NetworkGuard guard;
    LobbyDirectory::Lobby* lobby = Readable(id);
    if (!lobby || !key) return Give(std::string());
    for (const LobbyDirectory::Member& m : lobby->members)
      if (m.account == user.GetAccountID()) return Give(Lookup(m.data, key));
    return Give(std::string());
  }

  void SetLobbyMemberData(CSteamID id, const char* key, const char* value) override {
    NetworkGuard guard;
    const std::string k = key ? key : "", v = value ? value : "";
    if (LobbyDirectory::Lobby* lobby = Local(id, "set member data")) {
      Dir().SetMemberData(*lobby, Me(), k, v);
      return;
    }
    Forward(id, "set member data", false, Out(kSetMemberData).Str(k).Str(v),
            [&](LobbyDirectory::Lobby& l) { return CheckEntry(l.id, Me(), k, v); });
  }

  bool SendLobbyChatMsg(CSteamID id, const void* body, int size) override {
    NetworkGuard guard;
    const auto* bytes = static_cast<const uint8_t*>(body);
    const size_t n = body && size > 0 ? static_cast<size_t>(size) : 0;
    if (LobbyDirectory::Lobby* lobby = Local(id, "send a chat entry")) return Dir().Chat(*lobby, Me(), bytes, n);
    return Forward(id, "send a chat entry", false, Out(kChat).Bytes(bytes, n),
                   [&](LobbyDirectory::Lobby& l) { return CheckChat(l.id, Me(), n); });
  }

  int GetLobbyChatEntry(CSteamID id, int chatId, CSteamID* user, void* data, int size,
                        EChatEntryType* type) override {
    NetworkGuard guard;
    LobbyDirectory::Lobby* lobby = Known(id);
    if (!lobby) return 0;
    auto it = lobby->chat.find(chatId);
    if (it == lobby->chat.end()) return 0;
    if (user) *user = CSteamID::FromAccount(it->second.sender);
    if (type) *type = k_EChatEntryTypeChatMsg;
    const size_t copied = data && size > 0 ? std::min(it->second.bytes.size(), static_cast<size_t>(size)) : 0;
    if (copied) std::memcpy(data, it->second.bytes.data(), copied);
    return static_cast<int>(copied);
  }

  bool RequestLobbyData(CSteamID id) override {
    NetworkGuard guard;
    LobbyDataUpdate_t update;
    update.m_ulSteamIDLobby = id.ConvertToUint64();
    update.m_ulSteamIDMember = id.ConvertToUint64();
    // Any lobby's data can be asked for by its id, an invitation's too: another process's from its entry.
    std::map<uint64_t, LobbyDirectory::Lobby>& requested = Dir().searches_[&c_.self].requested;
    requested.erase(update.m_ulSteamIDLobby);
    if (!Readable(id) && Dir().reach_ == LobbyDirectory::Reach::BetweenProcesses && !Dir().EntryFolder().empty()) {
      LobbyDirectory::Lobby entry;
      if (Dir().ReadEntry(EntryName(update.m_ulSteamIDLobby), &entry, nullptr) == LobbyDirectory::Entry::Live)
        requested[update.m_ulSteamIDLobby] = std::move(entry);
    }
    update.m_bSuccess = Readable(id) ? 1 : 0;
    c_.Post(update);
    return update.m_bSuccess != 0;
  }

  bool SetLobbyMemberLimit(CSteamID id, int maxMembers) override {
    NetworkGuard guard;
    if (LobbyDirectory::Lobby* lobby = Local(id, "set the member limit"))
      return Dir().SetLimit(*lobby, Me(), maxMembers);
    return Forward(id, "set the member limit", true, Out(kSetLimit).U32(static_cast<uint32_t>(maxMembers)),
                   [&](LobbyDirectory::Lobby& l) { return CheckLimit(l.id, Me(), maxMembers); });
  }

  int GetLobbyMemberLimit(CSteamID id) override {
    NetworkGuard guard;
    LobbyDirectory::Lobby* lobby = Readable(id);
    return lobby ? lobby->limit : 0;
  }

  bool SetLobbyType(CSteamID id, ELobbyType type) override {
    NetworkGuard guard;
    if (LobbyDirectory::Lobby* lobby = Local(id, "set the lobby type")) return Dir().SetType(*lobby, Me(), type);
    return Forward(id, "set the lobby type", true, Out(kSetType).U32(static_cast<uint32_t>(type)),
                   [](LobbyDirectory::Lobby&) { return true; });
  }

  bool SetLobbyJoinable(CSteamID id, bool joinable) override {
    NetworkGuard guard;
    if (LobbyDirectory::Lobby* lobby = Local(id, "set joinable")) return Dir().SetJoinable(*lobby, Me(), joinable);
    return Forward(id, "set joinable", true, Out(kSetJoinable).U8(joinable ? 1 : 0),
                   [](LobbyDirectory::Lobby&) { return true; });
  }

  CSteamID GetLobbyOwner(CSteamID id) override {
    NetworkGuard guard;
    LobbyDirectory::Lobby* lobby = Readable(id);
    return lobby ? CSteamID::FromAccount(lobby->owner) : CSteamID();
  }

  void AddRequestLobbyListStringFilter(const char* key, const char* value, ELobbyComparison comparison) override {
    NetworkGuard guard;
    if (key && value) Dir().searches_[&c_.self].texts.push_back({key, value, comparison});
  }
  void AddRequestLobbyListNumericalFilter(const char* key, int value, ELobbyComparison comparison) override {
    NetworkGuard guard;
    if (key) Dir().searches_[&c_.self].numbers.push_back({key, value, comparison});
  }
  void AddRequestLobbyListNearValueFilter(const char* key, int value) override {
    NetworkGuard guard;
    if (key) Dir().searches_[&c_.self].near.emplace_back(key, value);
  }
  // Every lobby here is on this machine: all distances find the same lobbies.
  void AddRequestLobbyListDistanceFilter(ELobbyDistanceFilter filter) override {
    NetworkGuard guard;
    c_.state.lobbyDistanceFilters.push_back(filter);
  }
  void AddRequestLobbyListResultCountFilter(int maxResults) override {
    NetworkGuard guard;
    Dir().searches_[&c_.self].maxResults = std::max(0, maxResults);
  }

  SteamAPICall_t RequestLobbyList() override {
    NetworkGuard guard;
    const SteamAPICall_t call = c_.self.NewCall();
    if (c_.state.failLobbyIO) {
      // The filters set for this request go with it, as they would with an answered one.
      Dir().searches_.erase(&c_.self);
      return FailedCall<LobbyMatchList_t>(call);
    }
    LobbyMatchList_t list;
    list.m_nLobbiesMatching = static_cast<uint32_t>(Dir().RunSearch(c_.self).size());
    c_.self.PostCallResult(call, LobbyMatchList_t::k_iCallback, std::make_shared<LobbyMatchList_t>(list), false);
    return call;
  }

  CSteamID GetLobbyByIndex(int index) override {
    NetworkGuard guard;
    auto it = Dir().searches_.find(&c_.self);
    if (it == Dir().searches_.end() || index < 0 || static_cast<size_t>(index) >= it->second.results.size())
      return CSteamID();
    return CSteamID(it->second.results[static_cast<size_t>(index)]);
  }

  bool SetLobbyOwner(CSteamID id, CSteamID newOwner) override {
    NetworkGuard guard;
    if (LobbyDirectory::Lobby* lobby = Local(id, "hand the lobby over"))
      return Dir().SetOwner(*lobby, Me(), newOwner.GetAccountID());
    return Forward(id, "hand the lobby over", true, Out(kSetOwner).U32(newOwner.GetAccountID()),
                   [](LobbyDirectory::Lobby&) { return true; });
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

  // A lobby of this process the client is a member of; null (logged when it is ours but the client
  // is no member) otherwise.
  LobbyDirectory::Lobby* Local(CSteamID id, const char* what) {
    LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64());
    if (!lobby) return nullptr;
    if (!Dir().FindMember(*lobby, c_.self)) {
      Refuse(lobby->id, Who(Me()) + " may not " + what + ": not a member");
      return nullptr;
    }
    return lobby;
  }

  // Sends a request to the host of a lobby of another process after the checks the host repeats.
  template <class Check>
  bool Forward(CSteamID id, const char* what, bool ownerOnly, const Out& request, Check check) {
    LobbyDirectory::Remote* remote = Dir().FindRemote(id.ConvertToUint64(), c_.self);
    if (!remote || !remote->joined) {
      if (!Dir().Find(id.ConvertToUint64()))
        Refuse(id.ConvertToUint64(), Who(Me()) + " may not " + what + ": not a member");
      return false;
    }
    if (ownerOnly && remote->state.owner != Me())
      return Refuse(remote->state.id, Who(Me()) + " may not " + what + ": not the owner");
    return check(remote->state) && Dir().SendRequest(*remote, request.bytes);
  }

  // The lobby as this client knows it as a member: ours or the last state of another process's.
  LobbyDirectory::Lobby* Known(CSteamID id) {
    LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64());
    if (lobby) return Dir().FindMember(*lobby, c_.self) ? lobby : nullptr;
    LobbyDirectory::Remote* remote = Dir().FindRemote(id.ConvertToUint64(), c_.self);
    return remote && remote->joined ? &remote->state : nullptr;
  }

  // The lobby for reading its own data, which needs no membership.
  LobbyDirectory::Lobby* Readable(CSteamID id) {
    if (LobbyDirectory::Lobby* lobby = Dir().Find(id.ConvertToUint64())) return lobby;
    if (LobbyDirectory::Lobby* lobby = Known(id)) return lobby;
    if (LobbyDirectory::Lobby* lobby = Dir().Listed(id.ConvertToUint64(), c_.self)) return lobby;
    auto search = Dir().searches_.find(&c_.self);
    if (search == Dir().searches_.end()) return nullptr;
    auto requested = search->second.requested.find(id.ConvertToUint64());
    return requested == search->second.requested.end() ? nullptr : &requested->second;
  }

  // The answer to a request that never reached the lobbies: an input/output failure.
  template <class T>
  SteamAPICall_t FailedCall(SteamAPICall_t call) {
    c_.self.PostCallResult(call, T::k_iCallback, std::make_shared<T>(), true);
    return call;
  }

  // The lobbies of this directory the client is in, its own and those of other processes.
  size_t LobbiesIn() {
    size_t n = 0;
    for (auto& [id, lobby] : Dir().lobbies_) n += Dir().FindMember(lobby, c_.self) ? 1 : 0;
    for (auto& remote : Dir().remotes_) n += remote->client == &c_.self && !remote->gone ? 1 : 0;
    return n;
  }

  Client::Impl& c_;
};

std::shared_ptr<LobbyDirectory> LobbyDirectory::Process() {
  static std::shared_ptr<LobbyDirectory>* directory =
      new std::shared_ptr<LobbyDirectory>(new LobbyDirectory(Reach::BetweenProcesses));
  return *directory;
}

std::string LobbyDirectory::DefaultEntryFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    struct stat info;
    if (::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()) {
      const std::string folder = std::string(runtime) + "/duskvane-lobbies";
      if (PrivateFolder(folder)) return folder;
    }
  }
  const std::string folder = "/tmp/duskvane-lobbies-" + std::to_string(::getuid());
  return PrivateFolder(folder) ? folder : std::string();
}

LobbyDirectory::LobbyDirectory(Reach reach, std::string entryFolder)
    : reach_(reach), entryFolder_(std::move(entryFolder)), folderKnown_(!entryFolder_.empty()) {}

const std::string& LobbyDirectory::EntryFolder() {
  // Found when first needed (hosting, searching, looking for invites), so a directory that never runs makes none.
  if (!folderKnown_ && reach_ == Reach::BetweenProcesses) entryFolder_ = DefaultEntryFolder();
  folderKnown_ = true;
  return entryFolder_;
}

LobbyDirectory::~LobbyDirectory() {
  NetworkGuard guard;
  for (auto& remote : remotes_) CloseSocket(remote->socket);
  for (auto& [id, lobby] : lobbies_) {
    while (!lobby.held.empty()) ForgetHeld(lobby, lobby.held.begin()->first);
    if (!lobby.socket) continue;
    CloseSocket(lobby.socket);
    RemoveEntry(lobby);
  }
  for (AccountID_t account : std::set<AccountID_t>(userFiles_)) RemoveUserFile(account);
}

void LobbyDirectory::Attach(Client& client) {
  NetworkGuard guard;
  if (std::find(clients_.begin(), clients_.end(), &client) == clients_.end()) clients_.push_back(&client);
}

void LobbyDirectory::Detach(Client& client) {
  NetworkGuard guard;
  LeaveAll(client);
  searches_.erase(&client);
  std::erase(clients_, &client);
}

void LobbyDirectory::LeaveAll(Client& client) {
  NetworkGuard guard;
  std::vector<uint64_t> ids;
  for (auto& [id, lobby] : lobbies_)
    if (FindMember(lobby, client)) ids.push_back(id);
  for (uint64_t id : ids)
    if (Lobby* lobby = Find(id)) Leave(*lobby, client.Account(), k_EChatMemberStateChangeDisconnected);
  for (auto& remote : remotes_)
    if (remote->client == &client) DropRemote(*remote);
  if (!servicing_) PurgeRemotes();
  // Gone from the lobbies, the user is gone from the machine's friend lists too.
  if (userFiles_.count(client.Account())) RemoveUserFile(client.Account());
}

void LobbyDirectory::PurgeRemotes() {
  for (auto& remote : remotes_)
    if (remote->gone && remote->socket) {
      CloseSocket(remote->socket);
      remote->socket = nullptr;
    }
  std::erase_if(remotes_, [](auto& r) { return r->gone; });
}

void LobbyDirectory::Service() {
  NetworkGuard guard;
  if (servicing_) return;
  servicing_ = true;
  std::vector<uint64_t> hosted;
  for (auto& [id, lobby] : lobbies_)
    if (lobby.socket) hosted.push_back(id);
  for (uint64_t id : hosted) {
    if (Lobby* lobby = Find(id)) ServiceHost(*lobby);
    FlushMembers(id);
    if (Lobby* lobby = Find(id)) {
      DropIdleConnections(*lobby);
      if (lobby->entryDue) WriteEntryNow(*lobby);
    }
  }
  for (size_t i = 0; i < remotes_.size(); ++i)
    if (!remotes_[i]->gone) ServiceRemote(*remotes_[i]);
  ServiceInvites();
  ServiceUserFiles();
  servicing_ = false;
  for (uint64_t id : std::exchange(toErase_, {})) EraseLobby(id);
  PurgeRemotes();
}

bool LobbyDirectory::SharesLobby(AccountID_t self, AccountID_t other, P2PEndpoint* endpoint) const {
  NetworkGuard guard;
  auto check = [&](const Lobby& lobby) {
    auto has = [&](AccountID_t a) {
      return std::find_if(lobby.members.begin(), lobby.members.end(), [&](auto& m) { return m.account == a; });
    };
    auto mine = has(self), theirs = has(other);
    if (mine == lobby.members.end() || theirs == lobby.members.end() || mine == theirs) return false;
    if (endpoint) *endpoint = theirs->endpoint;
    return true;
  };
  for (const auto& [id, lobby] : lobbies_)
    if (check(lobby)) return true;
  for (const auto& remote : remotes_)
    if (remote->joined && !remote->gone && check(remote->state)) return true;
  return false;
}

LobbyDirectory::Lobby* LobbyDirectory::Listed(uint64_t id, const Client& client) {
  auto it = searches_.find(&client);
  if (it == searches_.end()) return nullptr;
  if (std::find(it->second.results.begin(), it->second.results.end(), id) == it->second.results.end()) return nullptr;
  if (Lobby* lobby = Find(id)) return lobby;
  auto listed = it->second.listed.find(id);
  return listed == it->second.listed.end() ? nullptr : &listed->second;
}

namespace {

bool Compare(long long lobbyValue, long long filterValue, ELobbyComparison comparison) {
  switch (comparison) {
    case k_ELobbyComparisonEqualToOrLessThan:
      return lobbyValue <= filterValue;
    case k_ELobbyComparisonLessThan:
      return lobbyValue < filterValue;
    case k_ELobbyComparisonEqual:
      return lobbyValue == filterValue;
    case k_ELobbyComparisonGreaterThan:
      return lobbyValue > filterValue;
    case k_ELobbyComparisonEqualToOrGreaterThan:
      return lobbyValue >= filterValue;
    case k_ELobbyComparisonNotEqual:
      return lobbyValue != filterValue;
  }
  return false;
}

// A lobby value read as a whole number; none when it is not one.
bool NumberOf(const std::map<std::string, std::string>& data, const std::string& key, long long* value) {
  auto it = data.find(key);
  if (it == data.end() || it->second.empty()) return false;
  char* end = nullptr;
  errno = 0;
  *value = std::strtoll(it->second.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

}  // namespace

std::vector<uint64_t> LobbyDirectory::RunSearch(const Client& client) {
  Search& search = searches_[&client];
  std::vector<const Lobby*> found;
  for (const auto& [id, lobby] : lobbies_) found.push_back(&lobby);
  search.listed.clear();
  if (reach_ == Reach::BetweenProcesses)
    for (Lobby& entry : ReadEntries())
      if (!lobbies_.count(entry.id)) search.listed[entry.id] = std::move(entry);
  for (const auto& [id, lobby] : search.listed) found.push_back(&lobby);
  auto matches = [&](const Lobby& lobby) {
    if (lobby.type != k_ELobbyTypePublic || !lobby.joinable) return false;
    for (const Search::Text& t : search.texts) {
      auto it = lobby.data.find(t.key);
      const std::string value = it == lobby.data.end() ? std::string() : it->second;
      if (!Compare(value.compare(t.value), 0, t.comparison)) return false;
    }
    for (const Search::Number& n : search.numbers) {
      long long value = 0;
      if (!NumberOf(lobby.data, n.key, &value) || !Compare(value, n.value, n.comparison)) return false;
    }
    return true;
  };
  std::erase_if(found, [&](const Lobby* lobby) { return !matches(*lobby); });
  // The first near filter decides first; lobbies without a number for it come last.
  for (auto it = search.near.rbegin(); it != search.near.rend(); ++it) {
    auto distance = [&](const Lobby* lobby) {
      long long value = 0;
      return NumberOf(lobby->data, it->first, &value) ? std::llabs(value - it->second) : LLONG_MAX;
    };
    std::stable_sort(found.begin(), found.end(),
                     [&](const Lobby* a, const Lobby* b) { return distance(a) < distance(b); });
  }
  if (found.size() > static_cast<size_t>(search.maxResults)) found.resize(static_cast<size_t>(search.maxResults));
  search.results.clear();
  for (const Lobby* lobby : found) search.results.push_back(lobby->id);
  search.texts.clear();
  search.numbers.clear();
  search.near.clear();
  search.maxResults = 50;
  return search.results;
}

std::vector<LobbyDirectory::Lobby> LobbyDirectory::ReadEntries() {
  std::vector<Lobby> entries;
  if (EntryFolder().empty()) return entries;
  DIR* folder = ::opendir(entryFolder_.c_str());
  if (!folder) return entries;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(folder)) {
    const std::string name = e->d_name;
    if (name.size() == 22 && IsHex(name, 0, 16) && name.compare(16, 6, ".lobby") == 0) names.push_back(name);
  }
  ::closedir(folder);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    Lobby lobby;
    if (ReadEntry(name, &lobby, nullptr) == Entry::Live) entries.push_back(std::move(lobby));
  }
  return entries;
}

LobbyDirectory::Entry LobbyDirectory::ReadEntry(const std::string& name, Lobby* lobby, pid_t* host) {
  const std::string path = entryFolder_ + "/" + name;
  Fields fields;
  // Without a lobby to fill only the fixed lines are read: the invites ask for the host only, every pass.
  const FileRead read = ReadFields(path, kMaxEntryFileBytes, &fields, lobby ? SIZE_MAX : 6);
  if (read == FileRead::Missing) return Entry::Missing;
  static const char* const order[] = {"lobby", "pid", "members", "limit", "type", "joinable"};
  const uint64_t limits[] = {UINT64_MAX, INT32_MAX, static_cast<uint64_t>(kMaxMembers),
                             static_cast<uint64_t>(kMaxMembers), k_ELobbyTypeInvisible, 1};
  uint64_t values[6] = {};
  bool ok = read == FileRead::Ok && ParseFields(fields, order, limits, 6, values) &&
            HostedLobbyHost(values[0], nullptr) && name == EntryName(values[0]) && values[1] > 0 && values[3] >= 1;
  Lobby entry;
  size_t first = 6;
  // A lobby taken over is hosted elsewhere than its id says.
  if (ok && fields.size() > first && fields[first].first == "host") {
    unsigned long long address = 0, port = 0;
    char rest = 0;
    ok = std::sscanf(fields[first].second.c_str(), "%llu %llu%c", &address, &port, &rest) == 2 && address > 0 &&
         address <= UINT32_MAX && port > 0 && port <= UINT16_MAX;
    entry.hostedAt = {static_cast<uint32_t>(address), static_cast<uint16_t>(port)};
    ++first;
  }
  for (size_t i = first; ok && i < fields.size(); ++i) {
    const size_t space = fields[i].second.find(' ');
    std::string key, value;
    ok = fields[i].first == "data" && space != std::string::npos && Unhex(fields[i].second.substr(0, space), &key) &&
         Unhex(fields[i].second.substr(space + 1), &value) && ValidKey(key) && ValidValue(value) &&
         entry.data.size() < kMaxDataEntries;
    if (ok) entry.data[key] = value;
  }
  if (!ok) {
    LogLine("Steam lobby entry \"" + name + "\" is malformed and skipped");
    return Entry::Malformed;
  }
  const pid_t pid = static_cast<pid_t>(values[1]);
  if (::kill(pid, 0) != 0 && errno == ESRCH) {
    LogLine("Steam lobby entry \"" + name + "\" of a host no longer running removed");
    std::remove(path.c_str());
    // With it goes a rewrite of the entry the host's end cut short.
    std::remove((path + "." + std::to_string(pid) + ".tmp").c_str());
    return Entry::Gone;
  }
  entry.id = values[0];
  entry.members.resize(static_cast<size_t>(values[2]));
  entry.limit = static_cast<int>(values[3]);
  entry.type = static_cast<ELobbyType>(values[4]);
  entry.joinable = values[5] != 0;
  if (lobby) *lobby = std::move(entry);
  if (host) *host = pid;
  return Entry::Live;
}

LobbyDirectory::Lobby* LobbyDirectory::Find(uint64_t id) {
  auto it = lobbies_.find(id);
  return it == lobbies_.end() ? nullptr : &it->second;
}

LobbyDirectory::Remote* LobbyDirectory::FindRemote(uint64_t id, const Client& client) {
  for (auto& remote : remotes_)
    if (remote->state.id == id && remote->client == &client && !remote->gone) return remote.get();
  return nullptr;
}

LobbyDirectory::Member* LobbyDirectory::FindMember(Lobby& lobby, const Client& client) {
  for (Member& m : lobby.members)
    if (m.client == &client) return &m;
  return nullptr;
}

LobbyDirectory::Member* LobbyDirectory::FindMember(Lobby& lobby, const _ENetPeer* peer) {
  for (Member& m : lobby.members)
    if (m.peer && m.peer == peer) return &m;
  return nullptr;
}

EChatRoomEnterResponse LobbyDirectory::Enter(Lobby& lobby, Member member) {
  const AccountID_t account = member.account;
  // One account, one member: a second claim of an account already in is someone else.
  if (account == 0 || std::any_of(lobby.members.begin(), lobby.members.end(),
                                  [&](auto& m) { return m.account == account; })) {
    Refuse(lobby.id, Who(account) + " may not join: the account is already a member");
    return k_EChatRoomEnterResponseNotAllowed;
  }
  if (!lobby.joinable) {
    Refuse(lobby.id, Who(account) + " may not join: the lobby is not joinable");
    return k_EChatRoomEnterResponseNotAllowed;
  }
  if (lobby.members.size() >= static_cast<size_t>(lobby.limit)) {
    Refuse(lobby.id, Who(account) + " may not join: the lobby is full");
    return k_EChatRoomEnterResponseFull;
  }
  lobby.members.push_back(std::move(member));
  const LobbyChatUpdate_t update = MemberChange(lobby.id, account, k_EChatMemberStateChangeEntered);
  // The new member hears of its own entry through its enter answer only.
  PostToMembers(lobby, LobbyChatUpdate_t::k_iCallback, std::make_shared<LobbyChatUpdate_t>(update), sizeof(update),
                account);
  WriteEntry(lobby);
  return k_EChatRoomEnterResponseSuccess;
}

void LobbyDirectory::Leave(Lobby& lobby, AccountID_t account, EChatMemberStateChange change) {
  auto it = std::find_if(lobby.members.begin(), lobby.members.end(), [&](auto& m) { return m.account == account; });
  if (it == lobby.members.end()) return;
  lobby.members.erase(it);
  if (lobby.members.empty()) {
    if (servicing_)
      toErase_.push_back(lobby.id);
    else
      EraseLobby(lobby.id);
    return;
  }
  // The first member still in takes over a lobby its owner left.
  if (lobby.owner == account) lobby.owner = lobby.members.front().account;
  PostToMembers(lobby, MemberChange(lobby.id, account, change));
  WriteEntry(lobby);
}

bool LobbyDirectory::IsOwner(Lobby& lobby, AccountID_t actor, const char* what) {
  if (lobby.owner == actor) return true;
  return Refuse(lobby.id, Who(actor) + " may not " + what + ": not the owner");
}

bool LobbyDirectory::Store(Lobby& lobby, std::map<std::string, std::string>& data, AccountID_t actor,
                           const std::string& key, const std::string& value) {
  if (value.empty()) {
    data.erase(key);
    return true;
  }
  auto bytes = [](const std::map<std::string, std::string>& entries) {
    size_t n = 0;
    for (const auto& [k, v] : entries) n += k.size() + v.size();
    return n;
  };
  size_t total = bytes(lobby.data);
  for (const Member& m : lobby.members) total += bytes(m.data);
  auto old = data.find(key);
  if (old != data.end()) total -= old->first.size() + old->second.size();
  if ((old == data.end() && data.size() >= kMaxDataEntries) || total + key.size() + value.size() > kMaxLobbyDataBytes)
    return Refuse(lobby.id, Who(actor) + " may not add more data to the lobby");
  data[key] = value;
  return true;
}

bool LobbyDirectory::SetData(Lobby& lobby, AccountID_t actor, const std::string& key, const std::string& value) {
  if (!IsOwner(lobby, actor, "set lobby data")) return false;
  if (!CheckEntry(lobby.id, actor, key, value)) return false;
  if (!Store(lobby, lobby.data, actor, key, value)) return false;
  PostDataUpdate(lobby, lobby.id);
  WriteEntry(lobby);
  return true;
}

bool LobbyDirectory::SetMemberData(Lobby& lobby, AccountID_t actor, const std::string& key, const std::string& value) {
  auto it = std::find_if(lobby.members.begin(), lobby.members.end(), [&](auto& m) { return m.account == actor; });
  if (it == lobby.members.end()) return Refuse(lobby.id, Who(actor) + " may not set member data: not a member");
  if (!CheckEntry(lobby.id, actor, key, value)) return false;
  if (!Store(lobby, it->data, actor, key, value)) return false;
  PostDataUpdate(lobby, CSteamID::FromAccount(actor).ConvertToUint64());
  return true;
}

bool LobbyDirectory::Chat(Lobby& lobby, AccountID_t actor, const uint8_t* bytes, size_t size) {
  if (!CheckChat(lobby.id, actor, bytes ? size : 0)) return false;
  // The sender is the member the request came from, never what the entry claims.
  const int chatId = lobby.nextChatId++;
  lobby.chat[chatId] = ChatEntry{actor, std::vector<uint8_t>(bytes, bytes + size)};
  TrimChat(lobby.chat);
  LobbyChatMsg_t msg;
  msg.m_ulSteamIDLobby = lobby.id;
  msg.m_ulSteamIDUser = CSteamID::FromAccount(actor).ConvertToUint64();
  msg.m_eChatEntryType = k_EChatEntryTypeChatMsg;
  msg.m_iChatID = static_cast<uint32_t>(chatId);
  const std::vector<uint8_t> entry = Out(kChatEntry).U32(msg.m_iChatID).U32(actor).Bytes(bytes, size).bytes;
  for (Member& m : lobby.members) {
    if (m.client) {
      m.client->PostCallback(LobbyChatMsg_t::k_iCallback, std::make_shared<LobbyChatMsg_t>(msg));
    } else if (m.peer || (m.awaitedUntil && m.bytesDue <= kMaxQueuedBytesPerMember)) {
      // After the lobby's state, so that a member of another process hears of the changes made before the entry first.
      // A member yet to follow the lobby here hears them once it came, within the bound of a slow member: past it, it
      // is dropped as soon as it comes.
      m.eventsDue.push_back(entry);
      m.bytesDue += entry.size();
    }
  }
  // An entry of a client of this process goes out at once, as a request of another process's member waits for the end
  // of the host's service: the client may leave right after it.
  if (lobby.socket && !servicing_) FlushMembers(lobby.id);
  return true;
}

bool LobbyDirectory::SetLimit(Lobby& lobby, AccountID_t actor, int limit) {
  if (!IsOwner(lobby, actor, "set the member limit")) return false;
  if (!CheckLimit(lobby.id, actor, limit)) return false;
  lobby.limit = limit;
  PostDataUpdate(lobby, lobby.id);
  WriteEntry(lobby);
  return true;
}

bool LobbyDirectory::SetType(Lobby& lobby, AccountID_t actor, ELobbyType type) {
  if (!IsOwner(lobby, actor, "set the lobby type")) return false;
  if (type < k_ELobbyTypePrivate || type > k_ELobbyTypeInvisible)
    return Refuse(lobby.id, Who(actor) + " asked for lobby type " + std::to_string(type));
  lobby.type = type;
  WriteEntry(lobby);
  return true;
}

bool LobbyDirectory::SetJoinable(Lobby& lobby, AccountID_t actor, bool joinable) {
  if (!IsOwner(lobby, actor, "set joinable")) return false;
  lobby.joinable = joinable;
  WriteEntry(lobby);
  return true;
}

bool LobbyDirectory::SetOwner(Lobby& lobby, AccountID_t actor, AccountID_t owner) {
  if (!IsOwner(lobby, actor, "hand the lobby over")) return false;
  const bool member =
      owner != 0 &&
      std::any_of(lobby.members.begin(), lobby.members.end(), [&](auto& m) { return m.account == owner; });
  if (!member) return Refuse(lobby.id, Who(actor) + " handed the lobby to " + Who(owner) + ", who is no member");
  lobby.owner = owner;
  PostDataUpdate(lobby, lobby.id);
  return true;
}

void LobbyDirectory::PostDataUpdate(Lobby& lobby, uint64_t member) {
  LobbyDataUpdate_t update;
  ZeroFill(update);
  update.m_ulSteamIDLobby = lobby.id;
  update.m_ulSteamIDMember = member;
  update.m_bSuccess = 1;
  PostToMembers(lobby, update);
}

void LobbyDirectory::PostToMembers(Lobby& lobby, int callbackId, std::shared_ptr<const void> data, size_t size,
                                   AccountID_t except) {
  std::vector<uint8_t> event;
  for (Member& m : lobby.members) {
    if (except && m.account == except) continue;
    if (m.client) {
      m.client->PostCallback(callbackId, data);
    } else if (m.peer || m.awaitedUntil) {
      // The member's view is brought up to date before it hears of the change, at the end of the host's service:
      // a thousand changes of one service cost one state and one event of each kind.
      m.stateDue = true;
      if (event.empty()) event = Out(kEvent).U32(static_cast<uint32_t>(callbackId)).Bytes(data.get(), size).bytes;
      if (std::find(m.eventsDue.begin(), m.eventsDue.end(), event) == m.eventsDue.end()) {
        m.eventsDue.push_back(event);
        m.bytesDue += event.size();
      }
    }
  }
}

void LobbyDirectory::FlushMembers(uint64_t lobbyId) {
  // Dropping a member tells the others, which is due to them in turn.
  for (;;) {
    Lobby* lobby = Find(lobbyId);
    if (!lobby || !lobby->socket) return;
    AccountID_t slow = 0;
    size_t waiting = 0;
    _ENetPeer* slowPeer = nullptr;
    for (Member& m : lobby->members) {
      if (!m.peer || (!m.stateDue && m.eventsDue.empty())) continue;
      waiting = QueuedBytes(m.peer) + m.bytesDue;
      if (waiting > kMaxQueuedBytesPerMember) {
        slow = m.account;
        slowPeer = m.peer;
        break;
      }
      if (waiting - m.bytesDue > kSendAheadBytes) continue;
      if (m.stateDue) SendSnapshot(*lobby, m.peer);
      for (const std::vector<uint8_t>& event : m.eventsDue) SendTo(m.peer, event);
      m.stateDue = false;
      m.eventsDue.clear();
      m.bytesDue = 0;
    }
    if (!slow) {
      enet_host_flush(lobby->socket);
      return;
    }
    Refuse(lobby->id, Who(slow) + " takes its updates too slowly (" + std::to_string(waiting) +
                          " bytes waiting) and is dropped");
    DropMember(*lobby, slow, slowPeer);
  }
}

void LobbyDirectory::DropMember(Lobby& lobby, AccountID_t account, _ENetPeer* peer) {
  enet_peer_disconnect_now(peer, 0);
  ForgetHeld(lobby, peer);
  if (Member* member = FindMember(lobby, peer)) member->peer = nullptr;
  Leave(lobby, account, k_EChatMemberStateChangeDisconnected);
}

void LobbyDirectory::ForgetHeld(Lobby& lobby, _ENetPeer* peer) {
  auto it = lobby.held.find(peer);
  if (it == lobby.held.end()) return;
  for (ENetPacket* packet : it->second.packets) enet_packet_destroy(packet);
  lobby.held.erase(it);
}

void LobbyDirectory::Hold(Lobby& lobby, _ENetPeer* peer, _ENetPacket* packet) {
  Lobby::Held& held = lobby.held[peer];
  held.packets.push_back(packet);
  held.bytes += packet->dataLength;
  if (held.bytes <= kMaxHeldBytesPerConnection) return;
  Refuse(lobby.id, "a connection from " + EndpointText(peer->address) + " dropped: " + std::to_string(held.bytes) +
                       " bytes of its requests wait past its share");
  lobby.unjoined.erase(peer);
  if (Member* member = FindMember(lobby, peer)) return DropMember(lobby, member->account, peer);
  enet_peer_disconnect_now(peer, 0);
  ForgetHeld(lobby, peer);
}

void LobbyDirectory::DropIdleConnections(Lobby& lobby) {
  const auto now = std::chrono::steady_clock::now();
  for (auto it = lobby.unjoined.begin(); it != lobby.unjoined.end();) {
    if (now - it->second < std::chrono::milliseconds(kJoinTimeoutMs)) {
      ++it;
      continue;
    }
    Refuse(lobby.id, "a connection from " + EndpointText(it->first->address) + " that did not join within " +
                         std::to_string(kJoinTimeoutMs / 1000) + " s dropped");
    enet_peer_disconnect_now(it->first, 0);
    ForgetHeld(lobby, it->first);
    it = lobby.unjoined.erase(it);
  }
}

void LobbyDirectory::EraseLobby(uint64_t id) {
  auto it = lobbies_.find(id);
  if (it == lobbies_.end()) return;
  while (!it->second.held.empty()) ForgetHeld(it->second, it->second.held.begin()->first);
  if (it->second.socket) {
    CloseSocket(it->second.socket);
    RemoveEntry(it->second);
  }
  lobbies_.erase(it);
}

bool LobbyDirectory::Host(Lobby& lobby, Client& creator, bool keepId) {
  P2PEndpoint bound;
  lobby.socket = OpenSocket(creator.State().p2pAddress, static_cast<size_t>(kMaxMembers), &bound);
  if (!lobby.socket) {
    Refuse(keepId ? lobby.id : 0, "cannot host a lobby on \"" + creator.State().p2pAddress + "\"");
    return false;
  }
  if (!keepId) lobby.id = HostedLobbyId(bound);
  lobby.hostedAt = bound;
  return true;
}

bool LobbyDirectory::TakeOver(Remote& remote) {
  const Lobby& last = remote.state;
  const uint64_t id = last.id;
  // Only an entry on this machine leads the id to a new host; a host still running dropped this member and keeps it.
  if (Find(id) || EntryFolder().empty() || ReadEntry(EntryName(id), nullptr, nullptr) == Entry::Live) return false;
  // This process's members of the lobby, each by its link to the host that is gone.
  std::vector<Remote*> here;
  for (auto& other : remotes_)
    if (other->state.id == id && other->joined && (other.get() == &remote || !other->gone)) here.push_back(other.get());
  auto remoteOf = [&](AccountID_t account) -> Remote* {
    for (Remote* r : here)
      if (r->client->Account() == account) return r;
    return nullptr;
  };
  // The heir: the owner, when it is a member still here, else the first member left, in the order they came in.
  const bool ownerHere = remoteOf(last.owner) != nullptr;
  const auto heir = std::find_if(last.members.begin(), last.members.end(),
                                 [&](const Member& m) { return ownerHere ? m.account == last.owner : m.account != last.owner; });
  Remote* heirRemote = heir == last.members.end() ? nullptr : remoteOf(heir->account);
  if (!heirRemote) return false;
  Client& owner = *heirRemote->client;
  Lobby lobby;
  lobby.id = id;
  lobby.type = last.type;
  lobby.limit = last.limit;
  lobby.joinable = last.joinable;
  lobby.owner = owner.Account();
  lobby.data = last.data;
  lobby.chat = last.chat;
  lobby.nextChatId = lobby.chat.empty() ? 0 : lobby.chat.rbegin()->first + 1;
  // A member of another process keeps its place until it follows the lobby here, as long as a link takes to notice
  // that its host is gone; the owner that was there went with its host.
  const auto awaitedUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMemberTimeoutMs);
  std::vector<AccountID_t> gone;
  for (const Member& m : last.members) {
    Remote* r = remoteOf(m.account);
    if (!r && m.account == last.owner) {
      gone.push_back(m.account);
      continue;
    }
    Member member = Member::Of(r ? r->client : nullptr, nullptr, m.account,
                               r ? LocalP2PEndpoint(r->client->GetImpl()) : m.endpoint);
    member.data = m.data;
    if (!r) member.awaitedUntil = awaitedUntil;
    lobby.members.push_back(std::move(member));
  }
  if (!Host(lobby, owner, true)) return false;
  Lobby& hosted = lobbies_[id] = std::move(lobby);
  WriteEntryNow(hosted);
  LogLine("Steam lobby " + std::to_string(id) + ": the host is gone; " + Who(owner.Account()) + " hosts it now");
  // Each member here is told of the host's owner as of a member that dropped out.
  for (Remote* r : here) {
    for (AccountID_t account : gone) {
      r->client->GetImpl().Post(MemberChange(id, account, k_EChatMemberStateChangeDisconnected));
    }
    if (r != &remote) DropRemote(*r);
  }
  return true;
}

void LobbyDirectory::ExpireAwaited(Lobby& lobby) {
  const auto now = std::chrono::steady_clock::now();
  std::vector<AccountID_t> late;
  for (const Member& m : lobby.members)
    if (m.awaitedUntil && *m.awaitedUntil <= now) late.push_back(m.account);
  for (AccountID_t account : late) {
    LogLine("Steam lobby " + std::to_string(lobby.id) + ": " + Who(account) +
            " did not follow it to its new host and is dropped");
    Leave(lobby, account, k_EChatMemberStateChangeDisconnected);
  }
}

bool LobbyDirectory::StartFollowing(Remote& remote) {
  if (EntryFolder().empty()) return false;
  remote.followUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFollowWaitMs);
  remote.membersBefore.clear();
  for (const Member& m : remote.state.members) remote.membersBefore.push_back(m.account);
  LogLine("Steam lobby " + std::to_string(remote.state.id) + ": the host is gone; " + Who(remote.client->Account()) +
          " waits for its heir to host it");
  return true;
}

void LobbyDirectory::Follow(Remote& remote) {
  Lobby listed;
  const Entry entry = ReadEntry(EntryName(remote.state.id), &listed, nullptr);
  // A host still running dropped this member: it keeps the lobby, without it.
  const bool elsewhere = entry == Entry::Live && listed.hostedAt.port != 0 && !(listed.hostedAt == remote.host);
  if (entry == Entry::Live && !elsewhere) return KickRemote(remote);
  if (!elsewhere) {
    if (std::chrono::steady_clock::now() >= *remote.followUntil) KickRemote(remote);
    return;
  }
  ENetAddress to;
  to.host = htonl(listed.hostedAt.address);
  to.port = listed.hostedAt.port;
  remote.peer = enet_host_connect(remote.socket, &to, 1, 0);
  if (!remote.peer) return KickRemote(remote);
  enet_peer_timeout(remote.peer, 0, kJoinAnswerMs, kJoinAnswerMs);
  enet_host_flush(remote.socket);
  remote.host = listed.hostedAt;
  remote.followUntil.reset();
  remote.rejoining = true;
}

void LobbyDirectory::KickRemote(Remote& remote) {
  Refuse(remote.state.id, "the host is gone");
  // A host that died leaves its entry behind: it goes now, so that nobody finds the lobby any more.
  if (!EntryFolder().empty()) ReadEntry(EntryName(remote.state.id), nullptr, nullptr);
  LobbyKicked_t kicked;
  kicked.m_ulSteamIDLobby = remote.state.id;
  kicked.m_bKickedDueToDisconnect = 1;
  remote.client->GetImpl().Post(kicked);
  remote.followUntil.reset();
  remote.rejoining = false;
  DropRemote(remote);
}

void LobbyDirectory::ServiceHost(Lobby& lobby) {
  ExpireAwaited(lobby);
  const uint64_t id = lobby.id;
  auto ended = [&] { return std::find(toErase_.begin(), toErase_.end(), id) != toErase_.end(); };
  std::map<_ENetPeer*, size_t> taken;
  size_t events = 0;
  auto take = [&](ENetPeer* peer, ENetPacket* packet) {
    ++taken[peer];
    HostRequest(lobby, peer, packet->data, packet->dataLength);
    enet_packet_destroy(packet);
  };
  // What was held back goes first, in order, within each connection's share.
  std::vector<_ENetPeer*> holding;
  for (const auto& [peer, held] : lobby.held) holding.push_back(peer);
  for (ENetPeer* peer : holding) {
    while (taken[peer] < kRequestsPerConnection && events < kEventsPerService && !ended()) {
      auto it = lobby.held.find(peer);
      if (it == lobby.held.end()) break;
      ENetPacket* packet = it->second.packets.front();
      it->second.packets.pop_front();
      it->second.bytes -= packet->dataLength;
      if (it->second.packets.empty()) lobby.held.erase(it);
      ++events;
      take(peer, packet);
    }
  }
  if (ended()) return;
  std::vector<_ENetPeer*> parked;
  auto park = [&](ENetPeer* peer) {
    Park(peer);
    if (std::find(parked.begin(), parked.end(), peer) == parked.end()) parked.push_back(peer);
  };
  for (const auto& [peer, count] : taken)
    if (count >= kRequestsPerConnection) park(peer);
  for (const auto& [peer, held] : lobby.held) park(peer);
  ENetEvent event;
  while (lobby.socket && events < kEventsPerService) {
    const bool fromBacklog = PumpBacklog(lobby.socket) > 0;
    if (PumpService(lobby.socket, &event) <= 0) break;
    ++events;
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      enet_peer_timeout(event.peer, 0, kMemberTimeoutMs, kMemberTimeoutMs);
      lobby.unjoined[event.peer] = std::chrono::steady_clock::now();
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      ENetPeer* peer = event.peer;
      if (taken[peer] >= kRequestsPerConnection || lobby.held.count(peer)) {
        Hold(lobby, peer, event.packet);
        park(peer);
        if (ended()) return;
        // Out of ENet itself, a parked connection's request comes only once the socket was read again after every
        // other connection's: the rest is for the next service.
        if (!fromBacklog) break;
        continue;
      }
      take(peer, event.packet);
      if (ended()) return;
      if (taken[peer] >= kRequestsPerConnection) park(peer);
    } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
      lobby.unjoined.erase(event.peer);
      ForgetHeld(lobby, event.peer);
      if (Member* m = FindMember(lobby, event.peer)) {
        const AccountID_t account = m->account;
        m->peer = nullptr;
        Leave(lobby, account, k_EChatMemberStateChangeDisconnected);
      }
      if (ended()) return;
    }
  }
  if (lobby.socket)
    for (ENetPeer* peer : parked) Unpark(lobby.socket, peer);
}

void LobbyDirectory::HostRequest(Lobby& lobby, _ENetPeer* peer, const uint8_t* bytes, size_t size) {
  In in(bytes, size);
  const uint8_t kind = in.U8();
  Member* member = FindMember(lobby, peer);
  auto malformed = [&] {
    Refuse(lobby.id, "malformed request from " + EndpointText(peer->address) + " dropped");
  };
  if (!member) {
    if (kind != kJoin) return malformed();
    const AccountID_t account = in.U32();
    const uint16_t p2pPort = in.U16();
    if (!in.Whole()) return malformed();
    lobby.unjoined.erase(peer);
    // A member of the host that died takes its kept place, from where it was.
    auto awaited = std::find_if(lobby.members.begin(), lobby.members.end(), [&](const Member& m) {
      return m.awaitedUntil && m.account == account && m.endpoint.address == ntohl(peer->address.host);
    });
    if (awaited != lobby.members.end()) {
      awaited->peer = peer;
      awaited->endpoint.port = p2pPort;
      awaited->awaitedUntil.reset();
      LogLine("Steam lobby " + std::to_string(lobby.id) + ": " + Who(account) + " followed it to its new host");
      SendSnapshot(lobby, peer);
      SendTo(peer, Out(kAnswer).U32(k_EChatRoomEnterResponseSuccess).bytes);
      return;
    }
    const EChatRoomEnterResponse response =
        Enter(lobby, Member::Of(nullptr, peer, account, P2PEndpoint{ntohl(peer->address.host), p2pPort}));
    if (response == k_EChatRoomEnterResponseSuccess) SendSnapshot(lobby, peer);
    SendTo(peer, Out(kAnswer).U32(response).bytes);
    if (response != k_EChatRoomEnterResponseSuccess) enet_peer_disconnect_later(peer, 0);
    return;
  }
  const AccountID_t actor = member->account;
  switch (kind) {
    case kLeave:
      if (!in.Whole()) return malformed();
      member->peer = nullptr;
      enet_peer_disconnect_later(peer, 0);
      ForgetHeld(lobby, peer);
      Leave(lobby, actor, k_EChatMemberStateChangeLeft);
      return;
    case kSetData:
    case kSetMemberData: {
      const std::string key = in.Str(k_nMaxLobbyKeyLength + 1), value = in.Str(k_cubChatMetadataMax + 1);
      if (!in.Whole()) return malformed();
      if (kind == kSetData)
        SetData(lobby, actor, key, value);
      else
        SetMemberData(lobby, actor, key, value);
      return;
    }
    case kChat: {
      const std::vector<uint8_t> entry = in.Bytes(k_cubLobbyChatEntryMax + 1);
      if (!in.Whole()) return malformed();
      Chat(lobby, actor, entry.data(), entry.size());
      return;
    }
    case kSetLimit: {
      const uint32_t limit = in.U32();
      if (!in.Whole()) return malformed();
      SetLimit(lobby, actor, static_cast<int>(std::min<uint32_t>(limit, 1u << 30)));
      return;
    }
    case kSetType: {
      const uint32_t type = in.U32();
      if (!in.Whole()) return malformed();
      SetType(lobby, actor, static_cast<ELobbyType>(std::min<uint32_t>(type, 1000)));
      return;
    }
    case kSetJoinable: {
      const uint8_t joinable = in.U8();
      if (!in.Whole() || joinable > 1) return malformed();
      SetJoinable(lobby, actor, joinable != 0);
      return;
    }
    case kSetOwner: {
      const AccountID_t owner = in.U32();
      if (!in.Whole()) return malformed();
      SetOwner(lobby, actor, owner);
      return;
    }
    case kInvite: {
      const AccountID_t invitee = in.U32();
      const uint64_t game = in.U64();
      if (!in.Whole()) return malformed();
      Invite(lobby, actor, invitee, game);
      return;
    }
    default:
      return malformed();
  }
}

void LobbyDirectory::SendSnapshot(Lobby& lobby, _ENetPeer* peer) {
  Out out(kSnapshot);
  out.U64(lobby.id).U32(static_cast<uint32_t>(lobby.type)).U32(static_cast<uint32_t>(lobby.limit));
  out.U8(lobby.joinable ? 1 : 0).U32(lobby.owner).U32(static_cast<uint32_t>(lobby.members.size()));
  for (const Member& m : lobby.members) {
    out.U32(m.account).U32(m.endpoint.address).U16(m.endpoint.port);
    WriteData(out, m.data);
  }
  WriteData(out, lobby.data);
  SendTo(peer, out.bytes);
}

void LobbyDirectory::WriteEntry(Lobby& lobby) { lobby.entryDue = lobby.socket != nullptr; }

void LobbyDirectory::WriteEntryNow(Lobby& lobby) {
  lobby.entryDue = false;
  if (!lobby.socket || EntryFolder().empty()) return;
  std::ostringstream out;
  out << "lobby " << lobby.id << "\npid " << ::getpid() << "\nmembers " << lobby.members.size() << "\nlimit "
      << lobby.limit << "\ntype " << static_cast<int>(lobby.type) << "\njoinable " << (lobby.joinable ? 1 : 0) << "\n";
  P2PEndpoint named;
  if (HostedLobbyHost(lobby.id, &named) && !(named == lobby.hostedAt))
    out << "host " << lobby.hostedAt.address << " " << lobby.hostedAt.port << "\n";
  for (const auto& [k, v] : lobby.data) out << "data " << Hex(k) << " " << Hex(v) << "\n";
  WriteFileWhole(entryFolder_ + "/" + EntryName(lobby.id), out.str());
}

void LobbyDirectory::RemoveEntry(const Lobby& lobby) {
  if (EntryFolder().empty()) return;
  std::remove((entryFolder_ + "/" + EntryName(lobby.id)).c_str());
  for (const std::string& name : lobby.invites) std::remove((entryFolder_ + "/" + name).c_str());
}

bool LobbyDirectory::Invite(Lobby& lobby, AccountID_t actor, AccountID_t invitee, uint64_t game) {
  if (invitee == 0) return Refuse(lobby.id, Who(actor) + " invited no account");
  if (invitee == actor) return true;
  LobbyInvite_t invite;
  invite.m_ulSteamIDUser = CSteamID::FromAccount(actor).ConvertToUint64();
  invite.m_ulSteamIDLobby = lobby.id;
  invite.m_ulGameID = game;
  bool told = false;
  for (Client* client : clients_)
    if (client->State().initialised && client->Account() == invitee) {
      client->PostCallback(LobbyInvite_t::k_iCallback, std::make_shared<LobbyInvite_t>(invite));
      told = true;
    }
  // An invitee of no process reached here is nobody; of a hosted lobby it may be in another process.
  if (told || !lobby.socket) return true;
  return WriteInvite(lobby, actor, invitee, game);
}

bool LobbyDirectory::WriteInvite(Lobby& lobby, AccountID_t actor, AccountID_t invitee, uint64_t game) {
  if (EntryFolder().empty()) return Refuse(lobby.id, Who(actor) + " may not invite " + Who(invitee) + ": no folder");
  std::erase_if(lobby.invites,
                [&](const std::string& name) { return ::access((entryFolder_ + "/" + name).c_str(), F_OK) != 0; });
  const std::string name = InviteName(invitee, lobby.id, actor);
  if (!lobby.invites.count(name) && lobby.invites.size() >= kMaxPendingInvites)
    return Refuse(lobby.id, Who(actor) + " may not invite " + Who(invitee) + ": too many invites wait");
  std::ostringstream text;
  text << "invite " << invitee << "\nlobby " << lobby.id << "\nfrom " << actor << "\ngame " << game << "\npid "
       << ::getpid() << "\n";
  if (!WriteFileWhole(entryFolder_ + "/" + name, text.str()))
    return Refuse(lobby.id, Who(actor) + " may not invite " + Who(invitee) + ": the invite cannot be written");
  lobby.invites.insert(name);
  return true;
}

void LobbyDirectory::ServiceInvites() {
  if (reach_ != Reach::BetweenProcesses) return;
  std::set<AccountID_t> here;
  for (Client* client : clients_)
    if (client->State().initialised) here.insert(client->Account());
  if (here.empty() || EntryFolder().empty()) return;
  DIR* folder = ::opendir(entryFolder_.c_str());
  if (!folder) return;
  // Invites for the users here first, then others, which are only checked for staleness.
  std::vector<std::string> ours, others;
  while (dirent* e = ::readdir(folder)) {
    const std::string name = e->d_name;
    if (!IsInviteName(name)) continue;
    const auto invitee = static_cast<AccountID_t>(std::strtoul(name.substr(0, 8).c_str(), nullptr, 16));
    (here.count(invitee) ? ours : others).push_back(name);
  }
  ::closedir(folder);
  std::sort(ours.begin(), ours.end());
  std::sort(others.begin(), others.end());
  std::vector<std::string> names = std::move(ours);
  names.insert(names.end(), others.begin(), others.end());
  if (names.size() > kMaxInvitesRead) names.resize(kMaxInvitesRead);
  for (const std::string& name : names) {
    const std::string path = entryFolder_ + "/" + name;
    auto drop = [&](const char* why) {
      LogLine("Steam lobby invite \"" + name + "\" " + why);
      std::remove(path.c_str());
    };
    Fields fields;
    const FileRead read = ReadFields(path, kMaxInviteFileBytes, &fields);
    if (read == FileRead::Missing) continue;  // taken meanwhile
    static const char* const order[] = {"invite", "lobby", "from", "game", "pid"};
    const uint64_t limits[] = {UINT32_MAX, UINT64_MAX, UINT32_MAX, UINT64_MAX, INT32_MAX};
    uint64_t v[5] = {};
    if (read != FileRead::Ok || fields.size() != 5 || !ParseFields(fields, order, limits, 5, v) ||
        name != InviteName(v[0], v[1], v[2]) || v[0] == 0 || v[2] == 0 || v[0] == v[2] || v[4] == 0 ||
        !HostedLobbyHost(v[1], nullptr)) {
      drop("is malformed and removed");
      continue;
    }
    // The host checked the inviter; the invite counts only while it is that host's and the lobby lives.
    pid_t host = 0;
    if (ReadEntry(EntryName(v[1]), nullptr, &host) != Entry::Live) {
      drop("of a lobby no longer hosted removed");
      continue;
    }
    if (host != static_cast<pid_t>(v[4])) {
      drop("not written by its lobby's host removed");
      continue;
    }
    const AccountID_t invitee = static_cast<AccountID_t>(v[0]);
    if (!here.count(invitee)) continue;
    std::remove(path.c_str());
    LobbyInvite_t invite;
    invite.m_ulSteamIDUser = CSteamID::FromAccount(static_cast<AccountID_t>(v[2])).ConvertToUint64();
    invite.m_ulSteamIDLobby = v[1];
    invite.m_ulGameID = v[3];
    for (Client* client : clients_)
      if (client->State().initialised && client->Account() == invitee)
        client->PostCallback(LobbyInvite_t::k_iCallback, std::make_shared<LobbyInvite_t>(invite));
  }
}

const std::string& LobbyDirectory::UserFolder() {
  if (!userFolderKnown_ && !EntryFolder().empty()) {
    userFolder_ = entryFolder_ + "-users";
    if (!PrivateFolder(userFolder_)) {
      LogLine("Steam user folder \"" + userFolder_ + "\" is not private to this user and not used");
      userFolder_.clear();
    }
  }
  userFolderKnown_ = true;
  return userFolder_;
}

void LobbyDirectory::ServiceUserFiles() {
  if (reach_ != Reach::BetweenProcesses) return;
  std::set<AccountID_t> running;
  for (Client* client : clients_)
    if (client->State().initialised && client->Account() != 0) running.insert(client->Account());
  for (AccountID_t account : std::set<AccountID_t>(userFiles_))
    if (!running.count(account)) RemoveUserFile(account);
  for (AccountID_t account : running) {
    if (userFiles_.count(account) || UserFolder().empty()) continue;
    std::string persona;
    for (Client* client : clients_)
      if (client->Account() == account) persona = client->State().persona;
    std::ostringstream text;
    text << "user " << account << "\npid " << ::getpid() << "\npersona " << Hex(persona.substr(0, kMaxPersonaBytes))
         << "\n";
    if (!WriteFileWhole(userFolder_ + "/" + UserFileName(account), text.str())) {
      LogLine("Steam user file of " + Who(account) + " cannot be written");
      continue;
    }
    userFiles_.insert(account);
  }
}

void LobbyDirectory::RemoveUserFile(AccountID_t account) {
  userFiles_.erase(account);
  if (UserFolder().empty()) return;
  // Only our own: another copy may have written the file since, for the same account.
  const std::string path = userFolder_ + "/" + UserFileName(account);
  Fields fields;
  if (ReadFields(path, kMaxInviteFileBytes, &fields) == FileRead::Ok && fields.size() >= 2 &&
      fields[1].first == "pid" && fields[1].second == std::to_string(::getpid()))
    std::remove(path.c_str());
}

std::vector<LobbyDirectory::LocalUser> LobbyDirectory::OtherLocalUsers() {
  NetworkGuard guard;
  std::vector<LocalUser> users;
  if (reach_ != Reach::BetweenProcesses || UserFolder().empty()) return users;
  DIR* folder = ::opendir(userFolder_.c_str());
  if (!folder) return users;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(folder))
    if (IsUserFileName(e->d_name)) names.push_back(e->d_name);
  ::closedir(folder);
  std::sort(names.begin(), names.end());
  if (names.size() > kMaxUserFilesRead) names.resize(kMaxUserFilesRead);
  for (const std::string& name : names) {
    const std::string path = userFolder_ + "/" + name;
    Fields fields;
    const FileRead read = ReadFields(path, kMaxInviteFileBytes, &fields);
    if (read == FileRead::Missing) continue;
    static const char* const order[] = {"user", "pid"};
    const uint64_t limits[] = {UINT32_MAX, INT32_MAX};
    uint64_t v[2] = {};
    std::string persona;
    if (read != FileRead::Ok || fields.size() != 3 || !ParseFields(fields, order, limits, 2, v) || v[0] == 0 ||
        v[1] == 0 || name != UserFileName(static_cast<AccountID_t>(v[0])) || fields[2].first != "persona" ||
        !Unhex(fields[2].second, &persona) || persona.size() > kMaxPersonaBytes ||
        std::any_of(persona.begin(), persona.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; })) {
      LogLine("Steam user file \"" + name + "\" is malformed and removed");
      std::remove(path.c_str());
      continue;
    }
    const pid_t pid = static_cast<pid_t>(v[1]);
    if (::kill(pid, 0) != 0 && errno == ESRCH) {
      LogLine("Steam user file \"" + name + "\" of a program no longer running removed");
      std::remove(path.c_str());
      continue;
    }
    // The users of this process are not other copies.
    if (pid == ::getpid()) continue;
    users.push_back(LocalUser{static_cast<AccountID_t>(v[0]), persona});
  }
  return users;
}

SteamAPICall_t LobbyDirectory::JoinRemote(Client& client, uint64_t id) {
  const SteamAPICall_t call = client.NewCall();
  if (Remote* known = FindRemote(id, client); known && known->joined) {
    LobbyEnter_t entered;
    entered.m_ulSteamIDLobby = id;
    entered.m_EChatRoomEnterResponse = k_EChatRoomEnterResponseSuccess;
    client.PostCallResult(call, LobbyEnter_t::k_iCallback, std::make_shared<LobbyEnter_t>(entered), false);
    return call;
  }
  // The entry of a host that died stays until someone looks: a join to it fails at once (and the entry goes).
  Lobby listed;
  const Entry entry = EntryFolder().empty() ? Entry::Missing : ReadEntry(EntryName(id), &listed, nullptr);
  if (entry == Entry::Gone) {
    Refuse(id, Who(client.Account()) + " may not join: the host is no longer running");
    LobbyEnter_t entered;
    entered.m_ulSteamIDLobby = id;
    entered.m_EChatRoomEnterResponse = k_EChatRoomEnterResponseDoesntExist;
    client.PostCallResult(call, LobbyEnter_t::k_iCallback, std::make_shared<LobbyEnter_t>(entered), false);
    return call;
  }
  auto remote = std::make_unique<Remote>();
  remote->state.id = id;
  remote->client = &client;
  remote->joinCall = call;
  P2PEndpoint host;
  HostedLobbyHost(id, &host);
  if (entry == Entry::Live && listed.hostedAt.port != 0) host = listed.hostedAt;
  remote->host = host;
  remote->socket = OpenSocket(client.State().p2pAddress, 1, nullptr);
  if (remote->socket) {
    ENetAddress to;
    to.host = htonl(host.address);
    to.port = host.port;
    remote->peer = enet_host_connect(remote->socket, &to, 1, 0);
    if (remote->peer) enet_peer_timeout(remote->peer, 0, kJoinAnswerMs, kJoinAnswerMs);
  }
  if (!remote->peer) {
    CloseSocket(remote->socket);
    Refuse(id, Who(client.Account()) + " may not join: the host cannot be reached");
    LobbyEnter_t entered;
    entered.m_ulSteamIDLobby = id;
    entered.m_EChatRoomEnterResponse = k_EChatRoomEnterResponseDoesntExist;
    client.PostCallResult(call, LobbyEnter_t::k_iCallback, std::make_shared<LobbyEnter_t>(entered), false);
    return call;
  }
  enet_host_flush(remote->socket);
  remotes_.push_back(std::move(remote));
  return call;
}

void LobbyDirectory::ServiceRemote(Remote& remote) {
  if (remote.followUntil) return Follow(remote);
  ENetEvent event;
  // A host's flood waits in ENet for the next frame rather than stalling this one.
  for (size_t events = 0; events < kEventsPerService && !remote.gone && PumpService(remote.socket, &event) > 0;
       ++events) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        // The member's side keeps the host as long as the host keeps the member.
        enet_peer_timeout(event.peer, 0, kMemberTimeoutMs, kMemberTimeoutMs);
        const P2PEndpoint p2p = LocalP2PEndpoint(remote.client->GetImpl());
        SendRequest(remote, Out(kJoin).U32(remote.client->Account()).U16(p2p.port).bytes);
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE:
        RemoteMessage(remote, event.packet->data, event.packet->dataLength);
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        remote.peer = nullptr;
        if (remote.joined && TakeOver(remote)) {
          // The lobby lives on here; the call that joined it was answered long ago.
        } else if (remote.joined && !remote.rejoining && StartFollowing(remote)) {
          return;
        } else if (remote.joined) {
          KickRemote(remote);
        } else if (remote.joinCall != k_uAPICallInvalid) {
          Refuse(remote.state.id, Who(remote.client->Account()) + " may not join: the host cannot be reached");
          LobbyEnter_t entered;
          entered.m_ulSteamIDLobby = remote.state.id;
          entered.m_EChatRoomEnterResponse = k_EChatRoomEnterResponseDoesntExist;
          remote.client->PostCallResult(remote.joinCall, LobbyEnter_t::k_iCallback,
                                        std::make_shared<LobbyEnter_t>(entered), false);
        }
        remote.gone = true;
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
}

void LobbyDirectory::RemoteMessage(Remote& remote, const uint8_t* bytes, size_t size) {
  In in(bytes, size);
  const uint8_t kind = in.U8();
  auto malformed = [&] { Refuse(remote.state.id, "malformed message from the host dropped"); };
  switch (kind) {
    case kAnswer: {
      const uint32_t response = in.U32();
      if (!in.Whole() || (remote.joinCall == k_uAPICallInvalid && !remote.rejoining)) return malformed();
      if (remote.rejoining) {
        remote.rejoining = false;
        if (response != k_EChatRoomEnterResponseSuccess) return KickRemote(remote);
        LogLine("Steam lobby " + std::to_string(remote.state.id) + ": " + Who(remote.client->Account()) +
                " follows it to its new host");
        // Those who did not come along, as the heir's own members heard of them.
        for (AccountID_t account : remote.membersBefore) {
          if (std::any_of(remote.state.members.begin(), remote.state.members.end(),
                          [&](const Member& m) { return m.account == account; }))
            continue;
          remote.client->GetImpl().Post(MemberChange(remote.state.id, account, k_EChatMemberStateChangeDisconnected));
        }
        remote.membersBefore.clear();
        return;
      }
      LobbyEnter_t entered;
      entered.m_ulSteamIDLobby = remote.state.id;
      entered.m_EChatRoomEnterResponse = response;
      remote.joined = response == k_EChatRoomEnterResponseSuccess;
      remote.client->PostCallResult(std::exchange(remote.joinCall, k_uAPICallInvalid), LobbyEnter_t::k_iCallback,
                                    std::make_shared<LobbyEnter_t>(entered), false);
      if (!remote.joined) DropRemote(remote);
      return;
    }
    case kSnapshot: {
      Lobby state;
      state.id = in.U64();
      const uint32_t type = in.U32(), limit = in.U32();
      const uint8_t joinable = in.U8();
      state.owner = in.U32();
      const uint32_t count = in.Count(14, static_cast<size_t>(kMaxMembers));
      for (uint32_t i = 0; i < count && in.Ok(); ++i) {
        Member m;
        m.account = in.U32();
        m.endpoint.address = in.U32();
        m.endpoint.port = in.U16();
        if (!ReadData(in, m.data)) return malformed();
        state.members.push_back(std::move(m));
      }
      if (!ReadData(in, state.data) || !in.Whole() || state.id != remote.state.id || type > k_ELobbyTypeInvisible ||
          limit < 1 || limit > static_cast<uint32_t>(kMaxMembers) || joinable > 1)
        return malformed();
      state.type = static_cast<ELobbyType>(type);
      state.limit = static_cast<int>(limit);
      state.joinable = joinable != 0;
      state.chat = std::move(remote.state.chat);
      remote.state = std::move(state);
      return;
    }
    case kEvent: {
      const uint32_t callbackId = in.U32();
      const std::vector<uint8_t> data = in.Bytes(256);
      if (!in.Whole() || !remote.joined) return malformed();
      if (callbackId == LobbyChatUpdate_t::k_iCallback && data.size() == sizeof(LobbyChatUpdate_t)) {
        LobbyChatUpdate_t update;
        std::memcpy(&update, data.data(), sizeof(update));
        if (update.m_ulSteamIDLobby != remote.state.id) return malformed();
        remote.client->GetImpl().Post(update);
      } else if (callbackId == LobbyDataUpdate_t::k_iCallback && data.size() == sizeof(LobbyDataUpdate_t)) {
        LobbyDataUpdate_t update;
        std::memcpy(&update, data.data(), sizeof(update));
        if (update.m_ulSteamIDLobby != remote.state.id) return malformed();
        remote.client->GetImpl().Post(update);
      } else {
        return malformed();
      }
      return;
    }
    case kChatEntry: {
      const uint32_t chatId = in.U32();
      const AccountID_t sender = in.U32();
      std::vector<uint8_t> entry = in.Bytes(k_cubLobbyChatEntryMax);
      if (!in.Whole() || !remote.joined || entry.empty() || chatId > 0x7fffffffu) return malformed();
      remote.state.chat[static_cast<int>(chatId)] = ChatEntry{sender, std::move(entry)};
      TrimChat(remote.state.chat);
      LobbyChatMsg_t msg;
      msg.m_ulSteamIDLobby = remote.state.id;
      msg.m_ulSteamIDUser = CSteamID::FromAccount(sender).ConvertToUint64();
      msg.m_eChatEntryType = k_EChatEntryTypeChatMsg;
      msg.m_iChatID = chatId;
      remote.client->GetImpl().Post(msg);
      return;
    }
    default:
      return malformed();
  }
}

bool LobbyDirectory::SendRequest(Remote& remote, const std::vector<uint8_t>& request) {
  if (!remote.peer) return false;
  SendTo(remote.peer, request);
  enet_host_flush(remote.socket);
  return true;
}

void LobbyDirectory::DropRemote(Remote& remote) {
  if (remote.peer) {
    enet_peer_disconnect_later(remote.peer, 0);
    enet_host_flush(remote.socket);
    remote.peer = nullptr;
  }
  remote.gone = true;
}

std::unique_ptr<ISteamMatchmaking> MakeMatchmaking(Client::Impl& client) {
  return std::make_unique<Matchmaking>(client);
}

}  // namespace Steam
