#pragma once
// Where the stand-in's lobbies live: their data, members with their own data, chat entries and
// invites. Every request is checked against the caller's rights; each refusal is logged and changes
// nothing.
//
// A directory of one process serves the clients of that process. A directory that reaches between
// processes also hosts each lobby its clients create on a UDP port of its own (ENet) and joins
// lobbies of other processes through that port: such a lobby's id carries a marker over the host's
// IPv4 address and port, so the id alone reaches it. The host stamps every request with the member
// the connection joined as, and each hosted lobby is listed by an entry file in the entry folder
// (`$XDG_RUNTIME_DIR/duskvane-lobbies`, else a private folder of the user under /tmp) until it ends.
// An invite for an account of another process is an invite file the lobby's host writes there, with
// the inviter the host knows; the invitee's directory takes it and tells its client. A hosted lobby
// outlives a host that dies while members are in it: the first member left takes it over and hosts it
// under the same id, its entry naming where it answers now (on this machine only, as entries are).
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/steam/steam_api.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;

namespace Steam {

// Where a member's peer-to-peer host answers: an IPv4 address and port, both in host order.
struct P2PEndpoint {
  uint32_t address = 0;
  uint16_t port = 0;
  bool operator==(const P2PEndpoint&) const = default;
};

// Lobby ids of lobbies hosted between processes: the marker in the top 16 bits, then the host's
// IPv4 address and port.
constexpr uint64_t kHostedLobbyMarker = 0x0187;
uint64_t HostedLobbyId(P2PEndpoint host);
// The host of a hosted lobby's id; false for any other id.
bool HostedLobbyHost(uint64_t id, P2PEndpoint* host);

class LobbyDirectory {
 public:
  enum class Reach { InProcess, BetweenProcesses };
  // The directory clients use unless they are given another; it reaches between processes.
  static std::shared_ptr<LobbyDirectory> Process();
  // The entry folder for hosted lobbies: made private to the user when missing; empty when no safe
  // folder can be had.
  static std::string DefaultEntryFolder();

  explicit LobbyDirectory(Reach reach = Reach::InProcess, std::string entryFolder = std::string());
  ~LobbyDirectory();
  LobbyDirectory(const LobbyDirectory&) = delete;
  LobbyDirectory& operator=(const LobbyDirectory&) = delete;

  // A client using the directory (it may receive invites); Detach also leaves its lobbies.
  void Attach(Client& client);
  void Detach(Client& client);
  // Leaves every lobby the client is in, as a dropped connection would.
  void LeaveAll(Client& client);
  // Handles the network traffic of hosted and joined lobbies and the invites waiting in the entry
  // folder; run by each SteamAPI_RunCallbacks.
  void Service();
  // Whether the two accounts are members of one lobby; when so, `endpoint` (when given) receives
  // the peer-to-peer endpoint `other` registered there.
  bool SharesLobby(AccountID_t self, AccountID_t other, P2PEndpoint* endpoint) const;
  size_t LobbyCount() const { return lobbies_.size(); }
  // The users of the other copies of the program on this machine, by the user files their directories keep beside
  // the entry folder (its name and "-users") while their clients run (none for a directory of one process), in account order; files of
  // copies no longer running are removed.
  struct LocalUser {
    AccountID_t account = 0;
    std::string persona;
  };
  std::vector<LocalUser> OtherLocalUsers();
  // The folder given, else the default one (made on this first call).
  const std::string& EntryFolder();

 private:
  friend class Matchmaking;
  struct Member {
    Client* client = nullptr;    // a member of this process
    _ENetPeer* peer = nullptr;   // a member of another process, by its connection to our host
    AccountID_t account = 0;
    P2PEndpoint endpoint;
    std::map<std::string, std::string> data;
    // A member of another process hears of changes once per service of the host: the lobby's state when it changed,
    // then the events, each once however often it came, and the chat entries in order; held back while much of what
    // it was sent is still on its way.
    bool stateDue = false;
    std::vector<std::vector<uint8_t>> eventsDue;
    size_t bytesDue = 0;
    // A member of another process whose host died, kept in its place until then for it to follow the lobby here.
    std::optional<std::chrono::steady_clock::time_point> awaitedUntil;
    static Member Of(Client* client, _ENetPeer* peer, AccountID_t account, P2PEndpoint endpoint) {
      Member m;
      m.client = client;
      m.peer = peer;
      m.account = account;
      m.endpoint = endpoint;
      return m;
    }
  };
  struct ChatEntry {
    AccountID_t sender = 0;
    std::vector<uint8_t> bytes;
  };
  struct Lobby {
    uint64_t id = 0;
    ELobbyType type = k_ELobbyTypePrivate;
    int limit = 1;
    bool joinable = true;
    AccountID_t owner = 0;
    std::vector<Member> members;
    std::map<std::string, std::string> data;
    std::map<int, ChatEntry> chat;
    int nextChatId = 0;
    _ENetHost* socket = nullptr;  // the host of a lobby reachable from other processes
    // Where the host answers; for a lobby taken over from a host that died, no longer where its id says.
    P2PEndpoint hostedAt;
    std::set<std::string> invites;  // invite files written for it and not yet taken
    bool entryDue = false;
    // Connections to the host that have not asked to join yet, since when.
    std::map<_ENetPeer*, std::chrono::steady_clock::time_point> unjoined;
    // Requests of connections past their share of one service, taken first by the next ones.
    struct Held {
      std::deque<_ENetPacket*> packets;
      size_t bytes = 0;
    };
    std::map<_ENetPeer*, Held> held;
  };
  // A lobby of another process one of our clients joined: its last known state.
  struct Remote {
    Lobby state;
    Client* client = nullptr;
    _ENetHost* socket = nullptr;
    _ENetPeer* peer = nullptr;
    SteamAPICall_t joinCall = k_uAPICallInvalid;
    bool joined = false;
    bool gone = false;
    P2PEndpoint host;  // where the link leads
    // The host died and another process holds the heir: until then the link waits for the lobby's entry to lead to
    // the heir's host, then joins it again; the members it knew then, to tell who did not come along.
    std::optional<std::chrono::steady_clock::time_point> followUntil;
    bool rejoining = false;
    std::vector<AccountID_t> membersBefore;
  };

  // One client's lobby search: the filters for the next list, and the last list with what the
  // entries of other processes said of their lobbies.
  struct Search {
    struct Text {
      std::string key, value;
      ELobbyComparison comparison;
    };
    struct Number {
      std::string key;
      int value;
      ELobbyComparison comparison;
    };
    std::vector<Text> texts;
    std::vector<Number> numbers;
    std::vector<std::pair<std::string, int>> near;
    int maxResults = 50;
    std::vector<uint64_t> results;
    std::map<uint64_t, Lobby> listed;
    // Lobbies of other processes whose data the client asked for by id, as their entries last said.
    std::map<uint64_t, Lobby> requested;
  };

  Lobby* Find(uint64_t id);
  Lobby* Listed(uint64_t id, const Client& client);
  std::vector<uint64_t> RunSearch(const Client& client);
  // The lobbies other processes host, by their entries; entries of hosts no longer running are
  // removed, malformed ones skipped.
  std::vector<Lobby> ReadEntries();
  // One entry file of the entry folder, by its name: what it says of its lobby and its host's process.
  enum class Entry { Live, Missing, Malformed, Gone };
  Entry ReadEntry(const std::string& name, Lobby* lobby, pid_t* host);
  Remote* FindRemote(uint64_t id, const Client& client);
  static Member* FindMember(Lobby& lobby, const Client& client);
  static Member* FindMember(Lobby& lobby, const _ENetPeer* peer);
  // The operations of a member, checked the same way for members of this process and of others.
  EChatRoomEnterResponse Enter(Lobby& lobby, Member member);
  void Leave(Lobby& lobby, AccountID_t account, EChatMemberStateChange change);
  // Sets or (with an empty value) removes one entry of the lobby's or a member's data, within the
  // lobby's bounds on entries and bytes.
  bool Store(Lobby& lobby, std::map<std::string, std::string>& data, AccountID_t actor, const std::string& key,
             const std::string& value);
  bool SetData(Lobby& lobby, AccountID_t actor, const std::string& key, const std::string& value);
  bool SetMemberData(Lobby& lobby, AccountID_t actor, const std::string& key, const std::string& value);
  bool Chat(Lobby& lobby, AccountID_t actor, const uint8_t* bytes, size_t size);
  bool SetLimit(Lobby& lobby, AccountID_t actor, int limit);
  bool SetType(Lobby& lobby, AccountID_t actor, ELobbyType type);
  bool SetJoinable(Lobby& lobby, AccountID_t actor, bool joinable);
  bool SetOwner(Lobby& lobby, AccountID_t actor, AccountID_t owner);
  // An invite of a member: told to the invitee's client of this process, else, for a hosted lobby,
  // left as an invite file for the process of the invitee.
  bool Invite(Lobby& lobby, AccountID_t actor, AccountID_t invitee, uint64_t game);
  bool IsOwner(Lobby& lobby, AccountID_t actor, const char* what);
  // To every member but `except`; members of other processes get the lobby's state first.
  void PostToMembers(Lobby& lobby, int callbackId, std::shared_ptr<const void> data, size_t size,
                     AccountID_t except = 0);
  // `data` has zeroed padding; the copy keeps it so.
  template <class T>
  void PostToMembers(Lobby& lobby, const T& data) {
    auto copy = std::make_shared<T>();
    std::memcpy(static_cast<void*>(copy.get()), &data, sizeof(T));
    PostToMembers(lobby, T::k_iCallback, std::move(copy), sizeof(T));
  }
  // Tells every member that the lobby's data (`member` the lobby's id) or a member's data changed.
  void PostDataUpdate(Lobby& lobby, uint64_t member);
  // Sends the members of other processes what is due to them; a member that takes its updates too slowly is dropped.
  void FlushMembers(uint64_t lobbyId);
  // Drops connections that came and never asked to join.
  void DropIdleConnections(Lobby& lobby);
  void EraseLobby(uint64_t id);

  // Between processes. A new lobby takes its id from where it is hosted; one taken over keeps its id.
  bool Host(Lobby& lobby, Client& creator, bool keepId = false);
  // A lobby outlives its host as a platform lobby outlives its owner: its owner, else the first member left, takes it
  // over and hosts it under its id, which its entry still leads to; the other members of this process stay in it.
  // False when that member is not of this process, or the host still runs.
  bool TakeOver(Remote& remote);
  // A member whose host died and which does not hold the heir: waits for the heir's host, if an entry may lead there.
  bool StartFollowing(Remote& remote);
  void Follow(Remote& remote);
  void KickRemote(Remote& remote);
  void ExpireAwaited(Lobby& lobby);
  // Takes the requests of the lobby's connections, each connection at most its share of one service, and all of
  // them at most a bound, so that the host's frame goes on however much one connection sends.
  void ServiceHost(Lobby& lobby);
  // Keeps a request of a connection past its share for the next service; a connection with too much held is dropped.
  void Hold(Lobby& lobby, _ENetPeer* peer, _ENetPacket* packet);
  // Lets go of what is held for a connection that is closed (its slot may be handed to another).
  static void ForgetHeld(Lobby& lobby, _ENetPeer* peer);
  // Closes a member's connection at once and lets the member leave.
  void DropMember(Lobby& lobby, AccountID_t account, _ENetPeer* peer);
  void HostRequest(Lobby& lobby, _ENetPeer* peer, const uint8_t* bytes, size_t size);
  void SendSnapshot(Lobby& lobby, _ENetPeer* peer);
  // Marks the lobby's entry to be written at the end of the next service (many changes, one write).
  void WriteEntry(Lobby& lobby);
  void WriteEntryNow(Lobby& lobby);
  // Removes the lobby's entry and the invite files it left.
  void RemoveEntry(const Lobby& lobby);
  bool WriteInvite(Lobby& lobby, AccountID_t actor, AccountID_t invitee, uint64_t game);
  // Tells the clients of this process the invites the entry folder holds for them; removes stale and
  // malformed invite files.
  void ServiceInvites();
  // Keeps a user file in the entry folder for each running client, and none for a client that stopped.
  void ServiceUserFiles();
  void RemoveUserFile(AccountID_t account);
  SteamAPICall_t JoinRemote(Client& client, uint64_t id);
  void ServiceRemote(Remote& remote);
  void RemoteMessage(Remote& remote, const uint8_t* bytes, size_t size);
  bool SendRequest(Remote& remote, const std::vector<uint8_t>& request);
  void DropRemote(Remote& remote);
  // Lets go of the joined lobbies that ended.
  void PurgeRemotes();

  Reach reach_;
  std::string entryFolder_;
  bool folderKnown_ = false;
  std::map<uint64_t, Lobby> lobbies_;
  std::vector<std::unique_ptr<Remote>> remotes_;
  std::map<const Client*, Search> searches_;
  std::vector<Client*> clients_;
  uint64_t nextLobby_ = 1;
  bool servicing_ = false;
  std::vector<uint64_t> toErase_;
  // The folder of the user files, and the accounts whose user files this directory wrote.
  const std::string& UserFolder();
  std::string userFolder_;
  bool userFolderKnown_ = false;
  std::set<AccountID_t> userFiles_;
};

}  // namespace Steam
