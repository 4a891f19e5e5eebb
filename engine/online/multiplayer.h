#pragma once
// What the co-op game sees of the online platform: messages, lobbies and their members, lobby metadata checks,
// lobby searches and peer-to-peer connection pools, all made by one `Multiplayer` service. Nothing here calls the
// platform; the Steam implementations live beside this header.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "engine/online/peer_id.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"

namespace Vyr {

// One received or outgoing unit of lobby or peer-to-peer traffic: the sender and a payload whose first byte is the
// co-op message type. Copies share the payload.
class MultiplayerMessage {
 public:
  // A new message from `sender` with the type byte written; the payload is appended after it.
  MultiplayerMessage(uint8_t type, const VariantId& sender);
  // A received message: a copy of the bytes, read from the type byte on.
  MultiplayerMessage(const void* bytes, size_t count, int64_t receiveTime, const VariantId& sender);

  const VariantId& GetSender() const { return sender_; }
  File* GetStream() const { return stream_.Get(); }
  const std::vector<uint8_t>& GetBytes() const { return stream_->Bytes(); }
  // Microseconds of the networking clock, and the connection's ping in milliseconds, when the
  // connection pool received it; 0 for lobby and outgoing messages.
  int64_t GetReceiveTime() const { return receiveTime_; }
  int32_t GetSenderPing() const { return senderPing_; }
  void SetSenderPing(int32_t ping) { senderPing_ = ping; }

 private:
  VariantId sender_;
  StrongRef<VectorFile> stream_;
  int64_t receiveTime_ = 0;
  int32_t senderPing_ = 0;
};

// What a connection pool tells its event handler; only the answer to a request is used.
enum class P2PEventType : int32_t {
  ConnectionRequested = 0,
  Connected = 1,
  ClosedByPeer = 2,
  ProblemDetectedLocally = 3
};
using P2PEventHandler = std::function<bool(const VariantId& peer, P2PEventType type)>;

// Send flags of a connection pool.
using P2PSendFlags = uint8_t;
constexpr P2PSendFlags P2P_SEND_UNRELIABLE = 1 << 0;
constexpr P2PSendFlags P2P_SEND_NO_NAGLE = 1 << 1;
constexpr P2PSendFlags P2P_SEND_LOOP_BACK = 1 << 2;

enum LobbyAccess : int32_t { LOBBY_ACCESS_PRIVATE = 0, LOBBY_ACCESS_FRIENDS_ONLY = 1, LOBBY_ACCESS_PUBLIC = 2,
                             LOBBY_ACCESS_INVISIBLE = 3 };

struct LobbyCreateParams {
  std::vector<std::pair<std::string, std::string>> initialMetadata;
  int32_t memberLimit = 1;
  int32_t access = LOBBY_ACCESS_PUBLIC;
};

// Lobby events: type tags compared by address. Each record carries the lobby's id; member events the member's.
extern const char LobbyEventMemberJoined;
extern const char LobbyEventMemberLeft;
extern const char LobbyEventDataUpdated;
extern const char LobbyEventMemberDataUpdated;
extern const char LobbyEventMessageReceived;

struct LobbyEvent : Event {
  LobbyEvent(const void* type, const VariantId& lobby) : Event(type, 0, nullptr), lobbyId(lobby) {}
  VariantId lobbyId;
};

struct LobbyMemberEvent : LobbyEvent {
  LobbyMemberEvent(const void* type, const VariantId& lobby, const VariantId& member)
      : LobbyEvent(type, lobby), memberId(member) {}
  VariantId memberId;
};

struct LobbyMessageEvent : LobbyEvent {
  LobbyMessageEvent(const VariantId& lobby, MultiplayerMessage received)
      : LobbyEvent(&LobbyEventMessageReceived, lobby), message(std::move(received)) {}
  MultiplayerMessage message;
};

class MultiplayerLobbyMember {
 public:
  MultiplayerLobbyMember(const VariantId& lobby, const VariantId& member) : lobbyId(lobby), memberId(member) {}
  virtual ~MultiplayerLobbyMember() = default;
  // The member is the local user.
  virtual bool IsLocal() const = 0;

  VariantId lobbyId;
  VariantId memberId;
};

// A lobby is used once: it creates or joins, then stays Joined or Failed. It is left when its last owner lets go.
class MultiplayerLobby : public Observable {
 public:
  enum State : int32_t { IDLE = 0, CREATING = 1, JOINING = 2, JOINED = 3, FAILED = 4 };

  MultiplayerLobby() = default;
  MultiplayerLobby(const MultiplayerLobby&) = delete;
  MultiplayerLobby& operator=(const MultiplayerLobby&) = delete;
  ~MultiplayerLobby() override = default;

  virtual VariantId GetId() const = 0;
  virtual void SetOwner(const VariantId& member) = 0;
  virtual VariantId GetOwner() const = 0;
  virtual bool IsOwner() const = 0;
  virtual bool SetMetadata(const std::string& key, const std::string& value) = 0;
  // Empty when the key is absent.
  virtual std::string GetMetadata(const std::string& key) const = 0;
  virtual void SetJoinable(bool joinable) = 0;
  virtual void SetAccess(int32_t access) = 0;
  virtual void SetMemberLimit(int32_t limit) = 0;
  virtual int32_t GetMemberLimit() const = 0;
  // One message to every member, the sender included, through the lobby chat; true when all of it went out.
  virtual bool Send(const void* bytes, size_t count) = 0;
  // The members as last updated, in the platform's order.
  virtual std::vector<std::shared_ptr<MultiplayerLobbyMember>> GetMembers() const = 0;
  virtual State GetState() const = 0;
  // Entering failed because the lobby turned the user away for now (closed to joiners or full), not because it is
  // gone: worth asking again shortly.
  virtual bool IsRefusedForNow() const = 0;
};

// One request for a lobby's metadata, polled by its owner.
class MultiplayerLobbyMetadataCheck {
 public:
  enum State : int32_t { PENDING = 0, FAILED = 1, RECEIVED = 2 };
  virtual ~MultiplayerLobbyMetadataCheck() = default;
  virtual State GetState() const = 0;
  virtual std::string GetMetadata(const std::string& key) const = 0;
};

class MultiplayerLobbySearchResult {
 public:
  explicit MultiplayerLobbySearchResult(const VariantId& lobby) : lobbyId(lobby) {}
  virtual ~MultiplayerLobbySearchResult() = default;
  virtual std::string GetMetadata(const std::string& key) const = 0;
  virtual int32_t GetMemberCount() const = 0;
  virtual int32_t GetMemberLimit() const = 0;

  VariantId lobbyId;
};

struct LobbySearchNumberFilter {
  enum Comparison : int32_t { NEAR = 0, LESS = 1, LESS_OR_EQUAL = 2, EQUAL = 3, GREATER_OR_EQUAL = 4, GREATER = 5 };
  std::string key;
  int32_t comparison = EQUAL;
  int32_t value = 0;
};

struct LobbySearchTextFilter {
  std::string key;
  std::string value;
};

enum LobbySearchDistance : int32_t { LOBBY_DISTANCE_CLOSE = 0, LOBBY_DISTANCE_DEFAULT = 1, LOBBY_DISTANCE_FAR = 2,
                                     LOBBY_DISTANCE_WORLDWIDE = 3 };

// The caller fills the public fields, starts the search and polls its state.
class MultiplayerLobbySearch {
 public:
  enum State : int32_t { IDLE = 0, SEARCHING = 1, FINISHED = 2, FAILED = 3 };

  MultiplayerLobbySearch() = default;
  MultiplayerLobbySearch(const MultiplayerLobbySearch&) = delete;
  MultiplayerLobbySearch& operator=(const MultiplayerLobbySearch&) = delete;
  virtual ~MultiplayerLobbySearch() = default;
  // Without `force` a search is refused while any search of the process waits for its answer.
  virtual bool Start(bool force) = 0;

  int32_t state = IDLE;
  std::vector<std::shared_ptr<MultiplayerLobbySearchResult>> results;
  std::vector<LobbySearchNumberFilter> numberFilters;
  std::vector<LobbySearchTextFilter> textFilters;
  int32_t distance = LOBBY_DISTANCE_DEFAULT;
  int32_t maxResults = 20;
  std::vector<VariantId> excludedLobbies;
};

// The local player's connections to the other members of the party.
class P2PConnectionPool {
 public:
  // Connection quality.
  enum Quality : uint8_t { QUALITY_GOOD = 0, QUALITY_POOR = 1, QUALITY_NOT_CONNECTED = 2 };

  P2PConnectionPool() = default;
  P2PConnectionPool(const P2PConnectionPool&) = delete;
  P2PConnectionPool& operator=(const P2PConnectionPool&) = delete;
  virtual ~P2PConnectionPool() = default;

  // False when the listen socket cannot be opened.
  virtual bool SetAcceptConnections(bool accept) = 0;
  virtual bool IsAcceptingConnections() const = 0;
  // True when a connection exists or was started.
  virtual bool Connect(const VariantId& peer) = 0;
  virtual bool IsConnected(const VariantId& peer) const = 0;
  virtual uint8_t GetConnectionQuality(const VariantId& peer) const = 0;
  virtual bool HasConnection(const VariantId& peer) const = 0;
  // Starts this member's share of the connections between every pair of the lobby's members.
  virtual bool ConnectToLobby(const std::shared_ptr<MultiplayerLobby>& lobby) = 0;
  virtual void SetEventHandler(P2PEventHandler handler) = 0;
  // Moves received messages into the queue.
  virtual void FetchMessages() = 0;
  virtual bool HasMessages() const = 0;
  // Callers pop only while HasMessages.
  virtual MultiplayerMessage PopMessage() = 0;
  // True when every send succeeded.
  virtual bool Broadcast(const void* bytes, size_t count, P2PSendFlags flags,
                         const std::optional<VariantId>& excluded = std::nullopt) = 0;
  // True when one send succeeded.
  virtual bool SendToPeer(const VariantId& peer, const void* bytes, size_t count, P2PSendFlags flags) = 0;
  virtual void Disconnect(const VariantId& peer, bool linger) = 0;
  virtual void DisconnectAll(bool linger) = 0;
  virtual int32_t GetConnectedCount() const = 0;
  // The index-th connected peer in list order; the 64-bit id 0 when there is none.
  virtual VariantId GetConnectedPeer(int32_t index) const = 0;
  // The networking clock in microseconds.
  virtual int64_t GetLocalTime() const = 0;
  virtual VariantId GetLocalPeerId() const = 0;
};

// The factory of everything above and the local identity.
class Multiplayer {
 public:
  virtual ~Multiplayer() = default;
  virtual void Init() = 0;
  // Kept for another platform; nothing calls it.
  virtual void ReservedSlot3(uint32_t) = 0;
  virtual VariantId GetLocalPeerId() const = 0;
  // A search in state IDLE with the default filters.
  virtual std::unique_ptr<MultiplayerLobbySearch> CreateLobbySearch() = 0;
  virtual void OpenInviteDialog(const std::shared_ptr<MultiplayerLobby>& lobby) = 0;
  // A lobby that is being created, or being joined; failures show later as its FAILED state.
  virtual std::shared_ptr<MultiplayerLobby> CreateLobby(const LobbyCreateParams& params) = 0;
  virtual std::shared_ptr<MultiplayerLobby> JoinLobby(const VariantId& lobby) = 0;
  // A pool whose listen socket and outgoing connections use these time-outs.
  virtual std::shared_ptr<P2PConnectionPool> CreateConnectionPool(int32_t initialTimeoutMs,
                                                                  int32_t connectedTimeoutMs) = 0;
  // A check that has already asked for the lobby's metadata.
  virtual std::shared_ptr<MultiplayerLobbyMetadataCheck> CreateLobbyMetadataCheck(const VariantId& lobby) = 0;
};

}  // namespace Vyr
