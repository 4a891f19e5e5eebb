// Peer-to-peer connections of a stand-in client over ENet: one host per client, bound to the
// client's address. ENet keeps the order and reliability; channel 0 carries reliable messages and
// the acceptance notice, channel 1 unreliable ones. A request names its account in the connect
// data and is taken only from the endpoint that account registered in a lobby shared with us.
#include <arpa/inet.h>
#include <enet/enet.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "platform/steam/client_impl.h"
#include "platform/steam/enet_pump.h"

namespace Steam {
namespace {

constexpr size_t kChannels = 2;
// Slots for incoming and outgoing connections together. With all of them taken,
// `enet_host_connect` returns null and Connect gives back the invalid handle.
constexpr size_t kMaxPeers = 64;
// Received messages one connection may have waiting for the program (which takes ten a frame in a battle); a peer
// that sends past them is closed, so that no peer grows our memory without bound.
constexpr size_t kMaxWaitingMessages = 4096;
constexpr size_t kMaxWaitingBytes = 16u * 1024 * 1024;
// The first byte of a packet tells its kind. Receive strips it, so sizes and limits elsewhere
// count the payload alone.
constexpr uint8_t kData = 0, kAccepted = 1;
// Disconnect data of a close the peer asked for carries this bit over the reason; ENet's own
// time-outs carry 0.
constexpr uint32_t kClosedByPeer = 0x80000000u;

// ENet keeps `host` in network order, as `inet_ntop` wants it, and `port` in host order. Inside
// P2PHost the member of the same name hides this function, hence the `Steam::` in Reject.
std::string Endpoint(const ENetAddress& address) {
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address.host, text, sizeof(text));
  return std::string(text) + ":" + std::to_string(address.port);
}

// The first matching option with a positive value wins. 0 means none was given (also for null
// `options`), and the callers then leave the peer's time-outs as they are.
uint32_t OptionMs(const SteamNetworkingConfigValue_t* options, int count, ESteamNetworkingConfigValue which) {
  for (int i = 0; options && i < count; ++i)
    if (options[i].m_eValue == which && options[i].m_int32 > 0) return static_cast<uint32_t>(options[i].m_int32);
  return 0;
}

}  // namespace

void SteamNetworkingMessage_t::Release() {
  // Receive allocates the payload as a `uint8_t` array, so the pointer must be cast back before
  // `delete[]`. The program calls this for messages it took, Discard for those still waiting.
  delete[] static_cast<uint8_t*>(m_pData);
  delete this;
}

// The connections of one client, by handle. A connection points to its ENet peer, and the peer's
// `data` holds the handle; both links must be cut together, because ENet reuses peer slots and a
// handle left behind would make Handle ignore the next request arriving in that slot.
class P2PHost {
 public:
  struct Connection {
    HSteamNetConnection handle = k_HSteamNetConnection_Invalid;
    ENetPeer* peer = nullptr;  // null once ENet has let go of the peer
    AccountID_t remote = 0;
    // Invalid marks a connection we opened ourselves. Accept works just on the incoming kind, and
    // the acceptance notice is heeded just on the outgoing kind.
    HSteamListenSocket listen = k_HSteamListenSocket_Invalid;
    ESteamNetworkingConnectionState state = k_ESteamNetworkingConnectionState_None;
    int endReason = k_ESteamNetConnectionEnd_Invalid;
    std::string endText;
    // Kept until Connected applies it; 0 leaves the time-outs of the connecting phase in force.
    uint32_t connectedTimeoutMs = 0;
    // Moves on once ENet has taken a message, so a refused send leaves no gap in the numbers.
    int64_t nextNumber = 1;
    // Owned here until ReceiveMessagesOnConnection hands them to the program; Discard releases the
    // rest.
    std::deque<SteamNetworkingMessage_t*> inbox;
    // The sum of `m_cbSize` over the inbox. Whatever adds or takes a message must change it too,
    // or the limit in Receive drifts.
    size_t inboxBytes = 0;
  };

  P2PHost(Client::Impl& client, ENetHost* host, P2PEndpoint endpoint)
      : client_(client), host_(host), endpoint_(endpoint) {}
  ~P2PHost() {
    // Discard writes to the peers, which `enet_host_destroy` frees, so it must run first. After
    // Drop the map is empty and `host_` null, and nothing is done twice.
    for (auto& [handle, c] : connections_) Discard(c);
    if (host_) {
      PumpForget(host_);
      enet_host_destroy(host_);
    }
  }

  P2PEndpoint Endpoint() const { return endpoint_; }

  size_t Pending() const {
    size_t n = 0;
    for (const auto& [handle, c] : connections_) n += c.inbox.size();
    return n;
  }

  // The pointer stays good while other connections come and go, since map nodes do not move, but
  // not past the erase in Close.
  Connection* Find(HSteamNetConnection handle) {
    auto it = connections_.find(handle);
    return it == connections_.end() ? nullptr : &it->second;
  }

  // Returns at once with the connection still connecting; it becomes connected when the peer's
  // acceptance notice arrives, not when ENet reports the link. Our account travels as connect
  // data, which the other side's Request reads as the claimed account.
  HSteamNetConnection Connect(AccountID_t remote, P2PEndpoint to, uint32_t initialMs, uint32_t connectedMs) {
    ENetAddress address;
    address.host = htonl(to.address);
    address.port = to.port;
    ENetPeer* peer = enet_host_connect(host_, &address, kChannels, client_.state.account);
    if (!peer) return k_HSteamNetConnection_Invalid;
    // A limit of 0 selects ENet's default. With minimum and maximum equal, say 10000, the peer is
    // given up once reliable data has gone unacknowledged for about 10 seconds.
    if (initialMs) enet_peer_timeout(peer, 0, initialMs, initialMs);
    Connection& c = Add(peer, remote, k_HSteamListenSocket_Invalid);
    c.connectedTimeoutMs = connectedMs;
    SetState(c, k_ESteamNetworkingConnectionState_Connecting);
    enet_host_flush(host_);
    return c.handle;
  }

  EResult Accept(HSteamNetConnection handle) {
    Connection* c = Find(handle);
    if (!c) return k_EResultInvalidParam;
    // An outgoing connection, one already accepted and one whose peer is gone are all refused, so
    // a second Accept posts no second change.
    if (c->listen == k_HSteamListenSocket_Invalid || c->state != k_ESteamNetworkingConnectionState_Connecting ||
        !c->peer)
      return k_EResultInvalidState;
    ENetPacket* packet = enet_packet_create(&kAccepted, 1, ENET_PACKET_FLAG_RELIABLE);
    // ENet takes over the packet when the send succeeds; after a failure it is still ours to
    // destroy.
    if (enet_peer_send(c->peer, 0, packet) < 0) {
      enet_packet_destroy(packet);
      return k_EResultInvalidState;
    }
    enet_host_flush(host_);
    Connected(*c);
    return k_EResultOK;
  }

  // The handle and its unread messages are gone afterwards, and no status change is posted on this
  // side. An unknown handle gives false.
  bool Close(HSteamNetConnection handle, int reason, bool linger) {
    Connection* c = Find(handle);
    if (!c) return false;
    if (c->peer) {
      // The low 16 bits of the reason travel: 1000 (0x3e8) is sent as 0x800003e8, and Ended on the
      // other side masks it back to 1000.
      const uint32_t data = kClosedByPeer | (static_cast<uint32_t>(reason) & 0xffffu);
      // With the link cut, packets still arriving are ignored by Receive, and the later disconnect
      // event finds no connection in Ended.
      c->peer->data = nullptr;
      // Lingering lets ENet deliver what is queued before it disconnects; the plain disconnect
      // throws the queue away.
      if (linger)
        enet_peer_disconnect_later(c->peer, data);
      else
        enet_peer_disconnect(c->peer, data);
      enet_host_flush(host_);
    }
    Discard(*c);
    connections_.erase(handle);
    return true;
  }

  // An ended connection gives NoConnection, one still connecting InvalidState. `number` is written
  // on success only.
  EResult Send(HSteamNetConnection handle, const void* data, uint32_t size, int flags, int64_t* number) {
    Connection* c = Find(handle);
    if (!c) return k_EResultInvalidParam;
    if (size > k_cbMaxSteamNetworkingSocketsMessageSizeSend) {
      LogLine("Steam P2P: a message of " + std::to_string(size) + " bytes to account " + std::to_string(c->remote) +
              " refused (over " + std::to_string(k_cbMaxSteamNetworkingSocketsMessageSizeSend) + ")");
      return k_EResultInvalidParam;
    }
    if (!c->peer || c->state == k_ESteamNetworkingConnectionState_ClosedByPeer ||
        c->state == k_ESteamNetworkingConnectionState_ProblemDetectedLocally)
      return k_EResultNoConnection;
    if (c->state != k_ESteamNetworkingConnectionState_Connected) return k_EResultInvalidState;
    const bool reliable = (flags & k_nSteamNetworkingSend_Reliable) != 0;
    // Created without data, so that the kind byte and the payload can be written in place: a
    // message of 5 bytes makes a packet of 6.
    ENetPacket* packet = enet_packet_create(nullptr, size + 1u, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!packet) return k_EResultFail;
    packet->data[0] = kData;
    // Skipped for an empty message, whose `data` may be null.
    if (size) std::memcpy(packet->data + 1, data, size);
    if (enet_peer_send(c->peer, reliable ? 0 : 1, packet) < 0) {
      enet_packet_destroy(packet);
      return k_EResultLimitExceeded;
    }
    // Without this flag the packet waits for the next flush or service of the host.
    if (flags & k_nSteamNetworkingSend_NoNagle) enet_host_flush(host_);
    if (number) *number = c->nextNumber;
    ++c->nextNumber;
    return k_EResultOK;
  }

  void Service() {
    if (!host_) return;
    ENetEvent event;
    while (host_ && PumpService(host_, &event) > 0) Handle(event);
  }

  // One event of the host's service; a received packet is destroyed here.
  void Handle(ENetEvent& event) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        // A peer we connected to already carries its handle from Add, so this event changes
        // nothing for it. A peer without one is an incoming request, and the event's data is the
        // account it claims.
        if (!event.peer->data) Request(event.peer, event.data);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        Receive(event.peer, event.channelID, event.packet);
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        Ended(event.peer, event.data);
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }

  // The index wraps around: with 64 slots, 70 gives slot 6.
  ENetPeer* Slot(size_t index) const { return &host_->peers[index % host_->peerCount]; }

  // Tells every peer (when asked) and lets go of all connections and the host.
  void Drop(bool tellPeers) {
    // No status change is posted for these connections. When the peers are not told, they notice
    // the loss through their own time-outs.
    for (auto& [handle, c] : connections_) {
      if (c.peer && tellPeers) enet_peer_disconnect_now(c.peer, kClosedByPeer | k_ESteamNetConnectionEnd_App_Generic);
      Discard(c);
    }
    connections_.clear();
    if (tellPeers) enet_host_flush(host_);
    PumpForget(host_);
    enet_host_destroy(host_);
    // Keeps the destructor from destroying the host a second time.
    host_ = nullptr;
  }

  void FillInfo(const Connection& c, SteamNetConnectionInfo_t& info) const {
    info = SteamNetConnectionInfo_t{};
    info.m_identityRemote.SetSteamID(CSteamID::FromAccount(c.remote));
    info.m_hListenSocket = c.listen;
    info.m_eState = c.state;
    info.m_eEndReason = c.endReason;
    std::snprintf(info.m_szEndDebug, sizeof(info.m_szEndDebug), "%s", c.endText.c_str());
  }

 private:
  // The peer's `data` is the handle's number itself, not an address to follow.
  static HSteamNetConnection HandleOf(const ENetPeer* peer) {
    return static_cast<HSteamNetConnection>(reinterpret_cast<uintptr_t>(peer->data));
  }

  Connection& Add(ENetPeer* peer, AccountID_t remote, HSteamListenSocket listen) {
    // Handles count up from 1, so a peer's `data` is null exactly when no connection is tied to
    // it.
    const HSteamNetConnection handle = nextHandle_++;
    Connection& c = connections_[handle];
    c.handle = handle;
    c.peer = peer;
    c.remote = remote;
    c.listen = listen;
    peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(handle));
    return c;
  }

  // Neither disconnects the peer, posts a change nor erases the map entry; callers do what they
  // need of these, and must use the peer before this call.
  static void Discard(Connection& c) {
    for (SteamNetworkingMessage_t* m : c.inbox) m->Release();
    c.inbox.clear();
    c.inboxBytes = 0;
    if (c.peer) c.peer->data = nullptr;
    c.peer = nullptr;
  }

  // Callers set `endReason` and `endText` first, as FillInfo copies them into the posted change.
  // The old state is saved before it is overwritten, and the info already shows the new one.
  void SetState(Connection& c, ESteamNetworkingConnectionState state) {
    SteamNetConnectionStatusChangedCallback_t change;
    change.m_hConn = c.handle;
    change.m_eOldState = c.state;
    c.state = state;
    FillInfo(c, change.m_info);
    client_.Post(change);
  }

  // Reached through Accept on the listening side and through the acceptance notice on the
  // connecting side. The time-out for the connecting phase gives way to the one for a running
  // connection.
  void Connected(Connection& c) {
    if (c.connectedTimeoutMs && c.peer) enet_peer_timeout(c.peer, 0, c.connectedTimeoutMs, c.connectedTimeoutMs);
    SetState(c, k_ESteamNetworkingConnectionState_Connected);
  }

  // No Connection exists yet, so the program hears nothing of the request. The requester sees a
  // connection closed by its peer.
  void Reject(ENetPeer* peer, AccountID_t claimed, const std::string& why) {
    LogLine("Steam P2P: request from " + Steam::Endpoint(peer->address) + " claiming account " +
            std::to_string(claimed) + " rejected: " + why);
    enet_peer_disconnect_now(peer, kClosedByPeer | k_ESteamNetConnectionEnd_App_Generic);
  }

  // An incoming request, held in the connecting state until the program accepts or closes it.
  void Request(ENetPeer* peer, AccountID_t claimed) {
    StandInState& s = client_.state;
    if (s.openListenSockets.empty()) return Reject(peer, claimed, "not listening");
    P2PEndpoint registered;
    // The claimed account is just a number the sender wrote. It counts once a shared lobby knows
    // that account and, below, the request comes from the endpoint registered there.
    if (claimed == 0 || claimed == s.account || !client_.directory->SharesLobby(s.account, claimed, &registered))
      return Reject(peer, claimed, "the account shares no lobby with us");
    // The registered address is in host order, ENet's in network order; the ports are both in host
    // order. A client connects out from the same socket it listens on, so its source port is the
    // one LocalP2PEndpoint reports. An account registered at port 5000 is refused when it calls
    // from port 5001.
    if (registered.address != ntohl(peer->address.host) || registered.port != peer->address.port)
      return Reject(peer, claimed, "not the endpoint the account registered");
    const SteamNetworkingConfigValue_t* options = s.lastListenOptions.data();
    const int count = static_cast<int>(s.lastListenOptions.size());
    if (uint32_t ms = OptionMs(options, count, k_ESteamNetworkingConfig_TimeoutInitial))
      enet_peer_timeout(peer, 0, ms, ms);
    // The request does not name a listen socket, so it goes to the first open one, with the
    // options of the socket created last.
    Connection& c = Add(peer, claimed, *s.openListenSockets.begin());
    c.connectedTimeoutMs = OptionMs(options, count, k_ESteamNetworkingConfig_TimeoutConnected);
    SetState(c, k_ESteamNetworkingConnectionState_Connecting);
  }

  void Receive(ENetPeer* peer, uint8_t channel, const ENetPacket* packet) {
    // Packets of a peer whose link was cut find no connection and are dropped.
    Connection* c = peer->data ? Find(HandleOf(peer)) : nullptr;
    if (!c || packet->dataLength == 0) return;
    if (packet->data[0] == kAccepted) {
      // Heeded only on a connection we opened that is still connecting, so a requester cannot
      // accept itself and a repeated notice does nothing.
      if (c->listen == k_HSteamListenSocket_Invalid && c->state == k_ESteamNetworkingConnectionState_Connecting)
        Connected(*c);
      return;
    }
    if (packet->data[0] != kData) return;
    const size_t size = packet->dataLength - 1;
    if (size > k_cbMaxSteamNetworkingSocketsMessageSizeSend) {
      LogLine("Steam P2P: a message of " + std::to_string(size) + " bytes from account " + std::to_string(c->remote) +
              " refused");
      return;
    }
    // With 4095 messages waiting one more is taken; with 4096 the next closes the connection. A
    // total of exactly `kMaxWaitingBytes` is still allowed. The message that goes over is lost,
    // the earlier ones stay.
    if (c->inbox.size() >= kMaxWaitingMessages || c->inboxBytes + size > kMaxWaitingBytes) {
      LogLine("Steam P2P: account " + std::to_string(c->remote) + " sent more than the " +
              std::to_string(c->inbox.size()) + " messages (" + std::to_string(c->inboxBytes) +
              " bytes) waiting for the program; the connection is closed");
      Overflowed(*c);
      return;
    }
    auto* message = new SteamNetworkingMessage_t;
    // An empty message still gets a buffer of one byte, while `m_cbSize` stays 0.
    message->m_pData = new uint8_t[size ? size : 1];
    if (size) std::memcpy(message->m_pData, packet->data + 1, size);
    message->m_cbSize = static_cast<int>(size);
    message->m_conn = c->handle;
    message->m_identityPeer.SetSteamID(CSteamID::FromAccount(c->remote));
    message->m_usecTimeReceived = LocalTimestamp();
    message->m_nChannel = channel;
    c->inbox.push_back(message);
    c->inboxBytes += size;
  }

  // The peer is told the connection ends and the program learns of a problem on our side; what waits stays to be read.
  void Overflowed(Connection& c) {
    if (c.peer) {
      // `enet_peer_disconnect_now` raises no event on this side, so Ended will not run: the links
      // are cut and the state is set right here. The entry stays in the map until the program
      // closes it.
      c.peer->data = nullptr;
      enet_peer_disconnect_now(c.peer, kClosedByPeer | k_ESteamNetConnectionEnd_Misc_Generic);
      c.peer = nullptr;
    }
    c.endReason = k_ESteamNetConnectionEnd_Misc_Generic;
    c.endText = "too many messages waiting";
    SetState(c, k_ESteamNetworkingConnectionState_ProblemDetectedLocally);
  }

  void Ended(ENetPeer* peer, uint32_t data) {
    Connection* c = peer->data ? Find(HandleOf(peer)) : nullptr;
    // Cleared even when no connection is found, so that the slot is free for a new request.
    peer->data = nullptr;
    if (!c) return;
    // The connection itself stays, so the program can still read its inbox and its end reason
    // until it calls CloseConnection.
    c->peer = nullptr;
    if (c->state != k_ESteamNetworkingConnectionState_Connecting &&
        c->state != k_ESteamNetworkingConnectionState_Connected)
      return;
    // Without the bit the end counts as a time-out, which also covers a connect attempt that was
    // never answered.
    if (data & kClosedByPeer) {
      c->endReason = static_cast<int>(data & 0xffffu);
      c->endText = "closed by peer";
      SetState(*c, k_ESteamNetworkingConnectionState_ClosedByPeer);
    } else {
      c->endReason = k_ESteamNetConnectionEnd_Misc_Timeout;
      c->endText = "timed out";
      SetState(*c, k_ESteamNetworkingConnectionState_ProblemDetectedLocally);
    }
  }

  Client::Impl& client_;
  ENetHost* host_ = nullptr;
  P2PEndpoint endpoint_;
  // Add hands out references into this map, so it needs a container that does not move its
  // elements.
  std::map<HSteamNetConnection, Connection> connections_;
  HSteamNetConnection nextHandle_ = 1;
};

namespace {

// The interface the program calls. Each call takes the NetworkGuard, and some go on to
// EnsureP2PHost, which takes it again, so the guard must allow nesting on one thread. Listening
// and connecting create the host when needed; the other calls make do without one.
class NetworkingSockets : public ISteamNetworkingSockets {
 public:
  explicit NetworkingSockets(Client::Impl& client) : c_(client) {}

  HSteamListenSocket CreateListenSocketP2P(int, int optionCount, const SteamNetworkingConfigValue_t* options) override {
    NetworkGuard guard;
    StandInState& s = c_.state;
    if (s.failListenSocket || !EnsureP2PHost(c_)) return k_HSteamListenSocket_Invalid;
    const HSteamListenSocket socket = ++s.listenSocketsCreated;
    s.openListenSockets.insert(socket);
    // Null options or a count of 0 or less give an empty range, which clears the options of the
    // socket before.
    s.lastListenOptions.assign(options, options + (options && optionCount > 0 ? optionCount : 0));
    return socket;
  }
  bool CloseListenSocket(HSteamListenSocket socket) override {
    NetworkGuard guard;
    // Connections that came in through the socket live on. Once no socket is open, Request turns
    // new ones away.
    return c_.state.openListenSockets.erase(socket) != 0;
  }

  HSteamNetConnection ConnectP2P(const SteamNetworkingIdentity& identity, int, int optionCount,
                                 const SteamNetworkingConfigValue_t* options) override {
    NetworkGuard guard;
    const AccountID_t remote = identity.GetSteamID().GetAccountID();
    P2PEndpoint to;
    // The endpoint to connect to comes from the shared lobby; port 0 means the other account
    // registered none.
    if (remote == 0 || remote == c_.state.account || !c_.directory->SharesLobby(c_.state.account, remote, &to) ||
        to.port == 0) {
      LogLine("Steam P2P: no lobby shared with account " + std::to_string(remote) + " to connect through");
      return k_HSteamNetConnection_Invalid;
    }
    P2PHost* host = EnsureP2PHost(c_);
    if (!host) return k_HSteamNetConnection_Invalid;
    return host->Connect(remote, to, OptionMs(options, optionCount, k_ESteamNetworkingConfig_TimeoutInitial),
                         OptionMs(options, optionCount, k_ESteamNetworkingConfig_TimeoutConnected));
  }

  EResult AcceptConnection(HSteamNetConnection connection) override {
    NetworkGuard guard;
    // Without a host no connection can exist, so the answer is the same as for an unknown handle.
    return c_.p2p ? c_.p2p->Accept(connection) : k_EResultInvalidParam;
  }

  bool CloseConnection(HSteamNetConnection connection, int reason, const char* debug, bool linger) override {
    NetworkGuard guard;
    // Recorded even when the handle turns out to be unknown. The debug text stays here; the peer
    // is sent the reason alone.
    c_.state.lastCloseReason = reason;
    c_.state.lastCloseText = debug ? debug : "";
    c_.state.lastCloseLinger = linger;
    return c_.p2p && c_.p2p->Close(connection, reason, linger);
  }

  EResult SendMessageToConnection(HSteamNetConnection connection, const void* data, uint32_t size, int sendFlags,
                                  int64_t* messageNumber) override {
    NetworkGuard guard;
    return c_.p2p ? c_.p2p->Send(connection, data, size, sendFlags, messageNumber) : k_EResultInvalidParam;
  }

  int ReceiveMessagesOnConnection(HSteamNetConnection connection, SteamNetworkingMessage_t** messages,
                                  int maxMessages) override {
    NetworkGuard guard;
    P2PHost::Connection* c = c_.p2p ? c_.p2p->Find(connection) : nullptr;
    // -1 tells an unknown handle apart from an empty inbox, which gives 0. A `failReceiveFrom` of
    // 0 switches the forced failure off.
    if (!c || (c_.state.failReceiveFrom != 0 && c->remote == c_.state.failReceiveFrom)) return -1;
    int taken = 0;
    while (messages && taken < maxMessages && !c->inbox.empty()) {
      // Ownership passes to the caller, who must call Release on each message.
      messages[taken] = c->inbox.front();
      c->inboxBytes -= static_cast<size_t>(messages[taken]->m_cbSize);
      ++taken;
      c->inbox.pop_front();
    }
    return taken;
  }

  bool GetConnectionInfo(HSteamNetConnection connection, SteamNetConnectionInfo_t* info) override {
    NetworkGuard guard;
    P2PHost::Connection* c = c_.p2p ? c_.p2p->Find(connection) : nullptr;
    if (!c) return false;
    // `info` may be null when the caller just wants to know whether the handle exists.
    if (info) c_.p2p->FillInfo(*c, *info);
    return true;
  }

  EResult GetConnectionRealTimeStatus(HSteamNetConnection connection, SteamNetConnectionRealTimeStatus_t* status,
                                      int, SteamNetConnectionRealTimeLaneStatus_t*) override {
    NetworkGuard guard;
    P2PHost::Connection* c = c_.p2p ? c_.p2p->Find(connection) : nullptr;
    if (!c) return k_EResultNoConnection;
    if (status) {
      status->m_eState = c->state;
      // A measured 30 ms with 50 extra reports 80; once the peer is gone, the extra alone remains.
      status->m_nPing = (c->peer ? static_cast<int>(c->peer->roundTripTime) : 0) + c_.state.extraPingMs;
    }
    return k_EResultOK;
  }

 private:
  Client::Impl& c_;
};

}  // namespace

// Here, where the host's type is whole.
Client::Impl::Impl(Client& owner) : self(owner) {}
Client::Impl::~Impl() = default;

// Returns the existing host if there is one, so a changed `p2pAddress` takes effect only after
// DropP2PHost. Null when ENet, the address or the socket fails, and a later call tries the host
// again.
P2PHost* EnsureP2PHost(Client::Impl& client) {
  NetworkGuard guard;
  if (client.p2p) return client.p2p.get();
  if (!StartEnet()) return nullptr;
  ENetAddress address;
  if (enet_address_set_host_ip(&address, client.state.p2pAddress.c_str()) != 0) {
    LogLine("Steam P2P: cannot bind to \"" + client.state.p2pAddress + "\"");
    return nullptr;
  }
  // The system picks a free port, which must then be read back from the socket for the endpoint to
  // be of use to others.
  address.port = 0;
  ENetHost* host = enet_host_create(&address, kMaxPeers, kChannels, 0, 0);
  if (!host) return nullptr;
  // One byte of kind goes with each message.
  host->maximumPacketSize = k_cbMaxSteamNetworkingSocketsMessageSizeSend + 1;
  ENetAddress bound;
  if (enet_socket_get_address(host->socket, &bound) != 0) {
    enet_host_destroy(host);
    return nullptr;
  }
  client.p2p = std::make_unique<P2PHost>(client, host, P2PEndpoint{ntohl(address.host), bound.port});
  PumpAdopt(host);
  return client.p2p.get();
}

// Creates the host if there is none yet. On failure the endpoint has port 0, which ConnectP2P
// refuses.
P2PEndpoint LocalP2PEndpoint(Client::Impl& client) {
  P2PHost* host = EnsureP2PHost(client);
  return host ? host->Endpoint() : P2PEndpoint{};
}

void ServiceP2P(Client::Impl& client) {
  NetworkGuard guard;
  if (client.p2p) client.p2p->Service();
}

bool HandleP2PEvent(Client::Impl& client, ENetEvent& event) {
  NetworkGuard guard;
  P2PHost* host = EnsureP2PHost(client);
  if (!host) {
    // The event's packet is used up on either path, here or in Handle, so the caller must not
    // destroy it.
    if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    return false;
  }
  host->Handle(event);
  return true;
}

// The slot belongs to the host and is no longer valid after DropP2PHost.
ENetPeer* P2PPeerSlot(Client::Impl& client, size_t index) {
  NetworkGuard guard;
  P2PHost* host = EnsureP2PHost(client);
  return host ? host->Slot(index) : nullptr;
}

size_t PendingP2PMessages() {
  NetworkGuard guard;
  Client::Impl& client = CurrentClient().GetImpl();
  return client.p2p ? client.p2p->Pending() : 0;
}

// The next EnsureP2PHost makes a new host on a newly picked port, so an endpoint handed out
// earlier no longer leads here.
void DropP2PHost(Client::Impl& client, bool tellPeers) {
  NetworkGuard guard;
  if (!client.p2p) return;
  client.p2p->Drop(tellPeers);
  client.p2p.reset();
}

std::unique_ptr<ISteamNetworkingSockets> MakeNetworkingSockets(Client::Impl& client) {
  return std::make_unique<NetworkingSockets>(client);
}

bool StartEnet() {
  // Runs once per process. A failure is remembered too: later calls return false without another
  // try.
  static const bool ok = enet_initialize() == 0;
  return ok;
}

}  // namespace Steam
