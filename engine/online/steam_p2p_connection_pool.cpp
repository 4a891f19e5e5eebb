/*
 * Keeps a set of Steam peer-to-peer connections and one queue of received messages. Handles enter
 * the set when Connect starts a connection or when the status callback accepts an incoming one,
 * and they leave it on disconnect or when the callback reports an end. FetchMessages moves waiting
 * messages from Steam into the queue, from which PopMessage hands them out; loop-back sends join
 * the same queue. The event handler approves incoming requests and hears of connects and ends. An
 * end is held back while messages from that peer are still queued, so the caller must keep
 * fetching and popping to learn of it.
 */
#include "engine/online/steam_p2p_connection_pool.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/online/steam_multiplayer.h"

namespace Vyr {

namespace {

constexpr int kEndAppGeneric = Steam::k_ESteamNetConnectionEnd_App_Generic;
constexpr const char* kRegularClose = "regular connection closure";
// Upper limit for one FetchMessages call over all connections together, and the size of one round
// when End drains a closing connection.
constexpr int kFetchBatch = 10;
constexpr int kPoorPingMs = 150;

// Reliable is the default: a message goes unreliable only if the caller sets that flag.
// P2P_SEND_NO_NAGLE adds to either mode, and the loop-back flag is left out because the pool
// handles it itself.
int SteamSendFlags(P2PSendFlags flags) {
  int steam = (flags & P2P_SEND_UNRELIABLE) ? Steam::k_nSteamNetworkingSend_Unreliable
                                             : Steam::k_nSteamNetworkingSend_Reliable;
  if (flags & P2P_SEND_NO_NAGLE) steam |= Steam::k_nSteamNetworkingSend_NoNagle;
  return steam;
}

// Default handler. Its answer counts for ConnectionRequested, where true lets the peer in; for the
// other events the return value is ignored.
bool AcceptAll(const VariantId&, P2PEventType) { return true; }

bool IsConnectedState(const Steam::SteamNetConnectionInfo_t& info) {
  return info.m_eState == Steam::k_ESteamNetworkingConnectionState_Connected;
}

}  // namespace

std::shared_ptr<P2PConnectionPool> SteamMultiplayer::CreateConnectionPool(int32_t initialTimeoutMs,
                                                                          int32_t connectedTimeoutMs) {
  return std::make_shared<SteamP2PConnectionPool>(initialTimeoutMs, connectedTimeoutMs);
}

SteamP2PConnectionPool::SteamP2PConnectionPool(int32_t initialTimeoutMs, int32_t connectedTimeoutMs)
    : handler_(AcceptAll),
      statusChanged_(this, &SteamP2PConnectionPool::OnConnectionStatusChanged) {
  // Both timeouts go to the listen socket and to outgoing connections alike, so they must be set
  // before either is opened. The literal 2 in those calls is the number of entries filled here.
  options_[0].SetInt32(Steam::k_ESteamNetworkingConfig_TimeoutInitial, initialTimeoutMs);
  options_[1].SetInt32(Steam::k_ESteamNetworkingConfig_TimeoutConnected, connectedTimeoutMs);
  Log(LOG_INFO, "SteamP2PConnectionPool Connection pool created");
}

SteamP2PConnectionPool::~SteamP2PConnectionPool() {
  Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets();
  if (listenSocket_ != Steam::k_HSteamListenSocket_Invalid) {
    Log(LOG_INFO, "SteamP2PConnectionPool -> Pool set NOT to accept connections");
    if (sockets) sockets->CloseListenSocket(listenSocket_);
    listenSocket_ = Steam::k_HSteamListenSocket_Invalid;
  }
  if (sockets)
    for (Steam::HSteamNetConnection connection : connections_)
      sockets->CloseConnection(connection, kEndAppGeneric, kRegularClose, false);
  connections_.clear();
  Log(LOG_INFO, "SteamP2PConnectionPool Connection pool destroyed");
}

// An identity that is not a Steam id becomes peer 0, the same value GetConnectedPeer returns when
// it finds nobody.
VariantId SteamP2PConnectionPool::PeerOf(const Steam::SteamNetworkingIdentity& identity) {
  return VariantId(identity.m_eType == Steam::k_ESteamNetworkingIdentityType_SteamID ? identity.m_steamID64 : 0);
}

// Ids here are numbers, so a peer id of another kind matches no connection.
bool SteamP2PConnectionPool::Matches(const Steam::SteamNetConnectionInfo_t& info, const VariantId& peer) {
  return peer.GetKind() == VariantId::KIND_NUMBER && PeerOf(info.m_identityRemote) == peer;
}

// True also means that the sockets interface exists. Callers such as Disconnect and SendToPeer
// rely on this and use the interface without a check of their own once Info has succeeded.
bool SteamP2PConnectionPool::Info(Steam::HSteamNetConnection connection, Steam::SteamNetConnectionInfo_t* info) {
  Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets();
  return sockets && sockets->GetConnectionInfo(connection, info);
}

// The listen socket handle is itself the on/off state, so asking for the current state does
// nothing and succeeds. A failed creation leaves the handle invalid: the pool still counts as not
// accepting and a later call can try again.
bool SteamP2PConnectionPool::SetAcceptConnections(bool accept) {
  if (accept == IsAcceptingConnections()) return true;
  Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets();
  if (accept) {
    Log(LOG_INFO, "SteamP2PConnectionPool -> Pool set to accept connections");
    listenSocket_ = sockets ? sockets->CreateListenSocketP2P(0, 2, options_) : Steam::k_HSteamListenSocket_Invalid;
    if (listenSocket_ == Steam::k_HSteamListenSocket_Invalid) {
      Log(LOG_WARNING, " -> failed to create listen socket");
      return false;
    }
    return true;
  }
  Log(LOG_INFO, "SteamP2PConnectionPool -> Pool set NOT to accept connections");
  if (sockets) sockets->CloseListenSocket(listenSocket_);
  listenSocket_ = Steam::k_HSteamListenSocket_Invalid;
  return true;
}

bool SteamP2PConnectionPool::IsAcceptingConnections() const {
  return listenSocket_ != Steam::k_HSteamListenSocket_Invalid;
}

// True means that a connection exists or has been started, not that the peer can be reached yet;
// the handler hears Connected later. HasConnection also counts connections still being set up, so
// repeated calls do not open a second one. The 0 is the virtual port and must equal the one given
// to CreateListenSocketP2P.
bool SteamP2PConnectionPool::Connect(const VariantId& peer) {
  if (HasConnection(peer)) return true;
  Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets();
  Steam::SteamNetworkingIdentity identity;
  identity.SetSteamID(Steam::CSteamID(peer.GetNumber()));
  const Steam::HSteamNetConnection connection =
      sockets ? sockets->ConnectP2P(identity, 0, 2, options_) : Steam::k_HSteamNetConnection_Invalid;
  if (connection == Steam::k_HSteamNetConnection_Invalid) {
    Log(LOG_WARNING, "Client: failed to start connecting to peer");
    return false;
  }
  connections_.push_back(connection);
  return true;
}

bool SteamP2PConnectionPool::IsConnected(const VariantId& peer) const {
  Steam::SteamNetConnectionInfo_t info;
  for (Steam::HSteamNetConnection connection : connections_)
    if (Info(connection, &info) && Matches(info, peer) && IsConnectedState(info)) return true;
  return false;
}

// A matching connection that is still being set up ends the search as not connected, while a
// failed status read moves on to the next one. A ping of 149 ms is good and 150 ms is poor.
uint8_t SteamP2PConnectionPool::GetConnectionQuality(const VariantId& peer) const {
  Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets();
  Steam::SteamNetConnectionInfo_t info;
  for (Steam::HSteamNetConnection connection : connections_) {
    if (!Info(connection, &info) || !Matches(info, peer)) continue;
    if (!IsConnectedState(info)) return QUALITY_NOT_CONNECTED;
    Steam::SteamNetConnectionRealTimeStatus_t status;
    if (sockets->GetConnectionRealTimeStatus(connection, &status, 0, nullptr) == Steam::k_EResultOK)
      return status.m_nPing >= kPoorPingMs ? QUALITY_POOR : QUALITY_GOOD;
  }
  return QUALITY_NOT_CONNECTED;
}

bool SteamP2PConnectionPool::HasConnection(const VariantId& peer) const {
  Steam::SteamNetConnectionInfo_t info;
  for (Steam::HSteamNetConnection connection : connections_)
    if (Info(connection, &info) && Matches(info, peer)) return true;
  return false;
}

// Links the local user with the other lobby members without any negotiation: each member sorts the
// same ids and works out its own share of the connections to start. The remaining pairs are
// started from the other side, so this pool must be accepting connections to receive them. A null
// lobby is treated as IDLE and refused.
bool SteamP2PConnectionPool::ConnectToLobby(const std::shared_ptr<MultiplayerLobby>& lobby) {
  const int state = lobby ? lobby->GetState() : MultiplayerLobby::IDLE;
  if (state != MultiplayerLobby::JOINED)
    return Vyr::Fail("SteamP2PConnectionPool::ConnectToLobby -> Invalid lobby (%d)", state);
  const std::vector<std::shared_ptr<MultiplayerLobbyMember>> members = lobby->GetMembers();
  const VariantId owner = lobby->GetOwner();
  std::shared_ptr<MultiplayerLobbyMember> local;
  bool ownerFound = false;
  for (const auto& member : members) {
    if (!member) continue;
    if (!local && member->IsLocal()) local = member;
    if (member->memberId == owner) ownerFound = true;
  }
  // The local member gives the position in the circle used below, so nothing can be worked out
  // without it. A list that lacks the owner is refused too.
  if (!local || !ownerFound)
    return Vyr::Fail("SteamP2PConnectionPool::ConnectToLobby -> Could not locate local or owner users");
  std::vector<VariantId> ids;
  for (const auto& member : members)
    if (member) ids.push_back(member->memberId);
  std::sort(ids.begin(), ids.end());
  const size_t n = ids.size();
  const size_t l = static_cast<size_t>(std::find(ids.begin(), ids.end(), local->memberId) - ids.begin());
  // Each pair gets one connection, started by the member whose turn it is in the circle of sorted ids.
  size_t k;
  // With 5 members each one starts 2: position 3 calls 4 and 0. With 4 members the pairs do not
  // divide evenly, so the lower half starts 2 and the upper half 1: 0 calls 1 and 2, 1 calls 2 and
  // 3, 2 calls 3, and 3 calls 0, which covers the 6 pairs once. A lone member starts none.
  if (n % 2 == 1)
    k = (n - 1) / 2;
  else
    k = l < n / 2 ? n / 2 : n / 2 - 1;
  // One failure does not stop the loop, so the other peers are still tried. Calling again is
  // cheap, because Connect returns true at once for peers that already have a connection.
  bool all = true;
  for (size_t i = 0; i < k; ++i)
    if (!Connect(ids[(l + 1 + i) % n])) all = false;
  return all;
}

void SteamP2PConnectionPool::SetEventHandler(P2PEventHandler handler) {
  // An empty handler would throw inside the callback dispatch; it stands for the default instead.
  handler_ = handler ? std::move(handler) : AcceptAll;
}

void SteamP2PConnectionPool::FetchMessages() {
  Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets();
  if (!sockets) return;
  // A peer's end is told once everything it sent before it has been taken from the queue.
  std::vector<std::pair<VariantId, P2PEventType>> ends;
  // Due ends are moved out of endsToTell_ before any handler runs, so a handler that calls back
  // into the pool cannot disturb this loop.
  for (auto it = endsToTell_.begin(); it != endsToTell_.end();) {
    if (Queues(it->first)) {
      ++it;
      continue;
    }
    ends.push_back(*it);
    it = endsToTell_.erase(it);
  }
  for (const auto& [peer, type] : ends) handler_(peer, type);
  Steam::SteamNetworkingMessage_t* taken[kFetchBatch] = {};
  int held = 0;
  Steam::SteamNetConnectionInfo_t info;
  for (Steam::HSteamNetConnection connection : connections_) {
    // The array is shared by all connections: if the first gives 7 messages, the next may give at
    // most 3. What does not fit stays with Steam until a later call.
    if (held >= kFetchBatch) break;
    if (!Info(connection, &info) || !IsConnectedState(info)) continue;
    const int received = sockets->ReceiveMessagesOnConnection(connection, taken + held, kFetchBatch - held);
    // What the other connections gave stays taken; only this one is passed over.
    if (received < 0) {
      Log(LOG_ERROR, "FetchMessages - connection invalid");
      continue;
    }
    held += received;
  }
  Queue(taken, held);
}

// Takes over the messages and releases every one, including those it does not queue: empty ones,
// and ones whose connection can no longer be looked up and so have no known sender.
void SteamP2PConnectionPool::Queue(Steam::SteamNetworkingMessage_t* const* taken, int count) {
  Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets();
  Steam::SteamNetConnectionInfo_t info;
  for (int i = 0; i < count; ++i) {
    Steam::SteamNetworkingMessage_t* message = taken[i];
    if (!message->m_pData || message->m_cbSize <= 0) {
      // The data of an empty message is its zero bytes: an empty text.
      Log(LOG_ERROR, "Multiplayer connection: received empty message [%s (%lu)]", message->m_pData ? "" : "null",
          static_cast<unsigned long>(std::max(message->m_cbSize, 0)));
    } else if (Info(message->m_conn, &info)) {
      MultiplayerMessage received(message->m_pData, static_cast<size_t>(message->m_cbSize),
                                  message->m_usecTimeReceived, PeerOf(info.m_identityRemote));
      Steam::SteamNetConnectionRealTimeStatus_t status;
      // The ping is read now, while the connection can still be asked; a failed read counts as 0.
      received.SetSenderPing(
          sockets->GetConnectionRealTimeStatus(message->m_conn, &status, 0, nullptr) == Steam::k_EResultOK
              ? status.m_nPing
              : 0);
      queue_.push_back(std::move(received));
    }
    message->Release();
  }
}

bool SteamP2PConnectionPool::HasMessages() const { return !queue_.empty(); }

// Call this only after HasMessages has returned true, since taking the front of an empty queue is
// undefined. Popping a peer's last message is also what lets the next FetchMessages tell a held
// end.
MultiplayerMessage SteamP2PConnectionPool::PopMessage() {
  MultiplayerMessage message = std::move(queue_.front());
  queue_.pop_front();
  return message;
}

// Makes a local message look like a received one, with the own id as sender. It joins the back of
// the queue and so keeps its order among the others.
void SteamP2PConnectionPool::QueueLoopBack(const void* bytes, size_t count) {
  queue_.emplace_back(bytes, count, GetLocalTime(), GetLocalPeerId());
}

// True means that no send failed, not that anyone was reached: connections still being set up and
// the excluded peer are skipped without counting as failures. One failed send does not stop the
// rest. The loop-back copy is queued even after a failure, and the exclusion does not apply to it.
bool SteamP2PConnectionPool::Broadcast(const void* bytes, size_t count, P2PSendFlags flags,
                                       const std::optional<VariantId>& excluded) {
  Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets();
  bool failed = false;
  Steam::SteamNetConnectionInfo_t info;
  for (Steam::HSteamNetConnection connection : connections_) {
    if (!Info(connection, &info)) {
      Log(LOG_ERROR, "SteamP2PConnectionPool::Broadcast -> Failed to get connection info");
      failed = true;
      continue;
    }
    if (!IsConnectedState(info) || (excluded && Matches(info, *excluded))) continue;
    const Steam::EResult result = sockets->SendMessageToConnection(connection, bytes, static_cast<uint32_t>(count),
                                                                   SteamSendFlags(flags), nullptr);
    if (result != Steam::k_EResultOK) {
      LogSendResult(result);
      failed = true;
    }
  }
  if (flags & P2P_SEND_LOOP_BACK) QueueLoopBack(bytes, count);
  return !failed;
}

// With the loop-back flag, a message to the own id goes straight into the queue and never reaches
// Steam. Otherwise the first successful send ends the loop, and false means that no connected link
// to the peer took the message.
bool SteamP2PConnectionPool::SendToPeer(const VariantId& peer, const void* bytes, size_t count, P2PSendFlags flags) {
  if ((flags & P2P_SEND_LOOP_BACK) && peer == GetLocalPeerId()) {
    QueueLoopBack(bytes, count);
    return true;
  }
  Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets();
  Steam::SteamNetConnectionInfo_t info;
  for (Steam::HSteamNetConnection connection : connections_) {
    if (!Info(connection, &info)) {
      Log(LOG_ERROR, "SteamP2PConnectionPool::SendToPeer -> Failed to get connection info");
      continue;
    }
    if (!Matches(info, peer) || !IsConnectedState(info)) continue;
    const Steam::EResult result = sockets->SendMessageToConnection(connection, bytes, static_cast<uint32_t>(count),
                                                                   SteamSendFlags(flags), nullptr);
    if (result == Steam::k_EResultOK) return true;
    LogSendResult(result);
  }
  return false;
}

// Only writes the log; the callers turn the failure into their own return value.
void SteamP2PConnectionPool::LogSendResult(Steam::EResult result) {
  switch (static_cast<int>(result)) {
    case 1:
      return;
    case 3:
      return Vyr::Fail<void>("SendMessage - connection has ended");
    case 8:
      return Vyr::Fail<void>("SendMessage - invalid connection handle, or the individual message is too big");
    case 11:
      return Vyr::Fail<void>("SendMessage - connection is in an invalid state");
    case 25:
      return Vyr::Fail<void>("SendMessage - there was already too much data queued to be sent");
    case 41:
      return Vyr::Fail<void>(
          "SendMessage - you used k_nSteamNetworkingSend_NoDelay, and the message was dropped because we were not "
                             "ready to send it.");
    default:
      Log(LOG_ERROR, "SendMessage - unexpected error");
  }
}

// Closes the first connection found for the peer and returns at once, because erasing invalidates
// the iterator. With linger, Steam still tries to deliver reliable data already sent. The event
// handler is not called here, and messages already queued remain readable.
void SteamP2PConnectionPool::Disconnect(const VariantId& peer, bool linger) {
  Steam::SteamNetConnectionInfo_t info;
  for (auto it = connections_.begin(); it != connections_.end(); ++it) {
    if (!Info(*it, &info) || !Matches(info, peer)) continue;
    Steam::SteamNetworkingSockets()->CloseConnection(*it, kEndAppGeneric, kRegularClose, linger);
    connections_.erase(it);
    return;
  }
}

// The list is emptied even without a sockets interface, while the message queue is left as it is.
void SteamP2PConnectionPool::DisconnectAll(bool linger) {
  if (Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets())
    for (Steam::HSteamNetConnection connection : connections_)
      sockets->CloseConnection(connection, kEndAppGeneric, kRegularClose, linger);
  connections_.clear();
}

int32_t SteamP2PConnectionPool::GetConnectedCount() const {
  int32_t count = 0;
  Steam::SteamNetConnectionInfo_t info;
  for (Steam::HSteamNetConnection connection : connections_)
    if (Info(connection, &info) && IsConnectedState(info)) ++count;
  return count;
}

// The index counts connected peers only, in list order, and runs from 0 to GetConnectedCount() -
// 1. If the list holds A still connecting, then B and C connected, index 1 gives C. An index out
// of range gives peer 0.
VariantId SteamP2PConnectionPool::GetConnectedPeer(int32_t index) const {
  Steam::SteamNetConnectionInfo_t info;
  for (Steam::HSteamNetConnection connection : connections_) {
    if (!Info(connection, &info) || !IsConnectedState(info)) continue;
    if (index-- == 0) return PeerOf(info.m_identityRemote);
  }
  return VariantId(uint64_t{0});
}

// Uses the same Steam clock as the receive time of network messages, so loop-back messages carry
// comparable times.
int64_t SteamP2PConnectionPool::GetLocalTime() const {
  Steam::ISteamNetworkingUtils* utils = Steam::SteamNetworkingUtils();
  return utils ? utils->GetLocalTimestamp() : 0;
}

VariantId SteamP2PConnectionPool::GetLocalPeerId() const {
  Steam::ISteamUser* user = Steam::SteamUser();
  return VariantId(user ? user->GetSteamID().ConvertToUint64() : 0);
}

// The result tells End whether the pool still held the connection; one already dropped through
// Disconnect causes no event.
bool SteamP2PConnectionPool::Forget(Steam::HSteamNetConnection connection) {
  auto it = std::find(connections_.begin(), connections_.end(), connection);
  if (it == connections_.end()) return false;
  connections_.erase(it);
  return true;
}

bool SteamP2PConnectionPool::Queues(const VariantId& peer) const {
  return std::any_of(queue_.begin(), queue_.end(),
                     [&](const MultiplayerMessage& message) { return message.GetSender() == peer; });
}

// Closes an ended connection and reports it, in a fixed order: drain, close, forget, tell.
// Draining has to come first because closing the handle discards its unread messages.
void SteamP2PConnectionPool::End(Steam::HSteamNetConnection connection, const VariantId& peer, bool wasConnected,
                                 P2PEventType type) {
  Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets();
  const bool ours = std::find(connections_.begin(), connections_.end(), connection) != connections_.end();
  // What a peer sent before it closed was sent while it was a peer: a winner's last word goes out just before it
  // closes, and a slow frame sees both at once. It is queued now and read before anyone hears of the end. A problem on
  // our side (a silent or flooding peer) leaves nothing worth reading.
  if (ours && type == P2PEventType::ClosedByPeer) {
    Steam::SteamNetworkingMessage_t* taken[kFetchBatch] = {};
    // Runs until Steam has nothing left, beyond the limit of a single fetch: 12 waiting messages
    // are taken as 10, then 2, and the next call returns 0.
    for (int received; (received = sockets->ReceiveMessagesOnConnection(connection, taken, kFetchBatch)) > 0;)
      Queue(taken, received);
  }
  // Needed even when the peer has closed its side, since Steam keeps the handle until it is closed
  // here too.
  sockets->CloseConnection(connection, 0, nullptr, false);
  // An attempt that never got as far as connected leaves the list without an event, because the
  // handler was never told of a connection.
  if (!Forget(connection) || !wasConnected) return;
  // Messages fetched earlier hold the end back as well, whatever its type. After the 12 messages
  // above, the handler hears of the end in the first FetchMessages call made once all 12 have been
  // popped.
  if (Queues(peer))
    endsToTell_.emplace_back(peer, type);
  else
    handler_(peer, type);
}

void SteamP2PConnectionPool::OnConnectionStatusChanged(Steam::SteamNetConnectionStatusChangedCallback_t* change) {
  Steam::ISteamNetworkingSockets* sockets = Steam::SteamNetworkingSockets();
  if (!change || !sockets) return;
  const Steam::SteamNetConnectionInfo_t& info = change->m_info;
  const VariantId peer = PeerOf(info.m_identityRemote);
  const unsigned long long steamId = info.m_identityRemote.GetSteamID().ConvertToUint64();
  // The length is bounded by the array size, so a text that fills the array without a terminator
  // is not read past its end.
  const std::string endText(info.m_szEndDebug, strnlen(info.m_szEndDebug, sizeof(info.m_szEndDebug)));
  const bool wasConnected = change->m_eOldState == Steam::k_ESteamNetworkingConnectionState_Connected;
  switch (info.m_eState) {
    case Steam::k_ESteamNetworkingConnectionState_Connecting: {
      // Lets through only new incoming connections. One started by Connect also passes through
      // this state, but it has no listen socket and its handle is already in the list.
      if (change->m_eOldState != Steam::k_ESteamNetworkingConnectionState_None ||
          info.m_hListenSocket == Steam::k_HSteamListenSocket_Invalid)
        return;
      if (!handler_(peer, P2PEventType::ConnectionRequested)) {
        sockets->CloseConnection(change->m_hConn, kEndAppGeneric, "connection rejected by app", false);
        return;
      }
      // The handle joins the list only if Steam accepts it. The connection is not usable yet at
      // that point; the Connected case below follows as a separate change.
      switch (static_cast<int>(sockets->AcceptConnection(change->m_hConn))) {
        case 1:
          connections_.push_back(change->m_hConn);
          break;
        case 8:
          Log(LOG_ERROR, "SteamP2PConnectionPool: accepting connection error - invalid connection handle");
          break;
        case 11:
          Log(LOG_ERROR,
              "SteamP2PConnectionPool: accepting connection error - connection in invalid state (probably changed "
              "between notification and processing)");
          break;
        default:
          Log(LOG_ERROR, "SteamP2PConnectionPool: accepting connection error - unexpected");
      }
      return;
    }
    // Reached by outgoing and incoming connections alike. Nothing is added here, because Connect
    // or the accept above has already stored the handle.
    case Steam::k_ESteamNetworkingConnectionState_Connected:
      handler_(peer, P2PEventType::Connected);
      Log(LOG_INFO, "SteamP2PConnectionPool: Connected with %llu", steamId);
      return;
    case Steam::k_ESteamNetworkingConnectionState_ClosedByPeer:
      Log(LOG_INFO, "SteamP2PConnectionPool: %llu has disconnected, reason = %d, message = %s", steamId,
          info.m_eEndReason, endText.c_str());
      End(change->m_hConn, peer, wasConnected, P2PEventType::ClosedByPeer);
      return;
    case Steam::k_ESteamNetworkingConnectionState_ProblemDetectedLocally:
      Log(LOG_ERROR, "SteamP2PConnectionPool: local disconnect with %llu, reason = %d, message = %s", steamId,
          info.m_eEndReason, endText.c_str());
      End(change->m_hConn, peer, wasConnected, P2PEventType::ProblemDetectedLocally);
      return;
    default:
      return;
  }
}

}  // namespace Vyr
