#pragma once
// The local player's peer-to-peer connections on Steam networking sockets: listening, connecting (a whole lobby
// at once), events to one handler, sends to one peer or all, loop-back, and a queue of received messages.
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/online/multiplayer.h"
#include "platform/steam/steam_api.h"

namespace Vyr {

class SteamP2PConnectionPool : public P2PConnectionPool {
 public:
  SteamP2PConnectionPool(int32_t initialTimeoutMs, int32_t connectedTimeoutMs);
  ~SteamP2PConnectionPool() override;

  bool SetAcceptConnections(bool accept) override;
  bool IsAcceptingConnections() const override;
  bool Connect(const VariantId& peer) override;
  bool IsConnected(const VariantId& peer) const override;
  uint8_t GetConnectionQuality(const VariantId& peer) const override;
  bool HasConnection(const VariantId& peer) const override;
  bool ConnectToLobby(const std::shared_ptr<MultiplayerLobby>& lobby) override;
  void SetEventHandler(P2PEventHandler handler) override;
  // At most 10 messages per call, connection by connection in list order. The end of a connection closed by its
  // peer with messages still queued is told to the handler here, once the queue holds none of the peer's messages.
  void FetchMessages() override;
  bool HasMessages() const override;
  MultiplayerMessage PopMessage() override;
  bool Broadcast(const void* bytes, size_t count, P2PSendFlags flags,
                 const std::optional<VariantId>& excluded = std::nullopt) override;
  bool SendToPeer(const VariantId& peer, const void* bytes, size_t count, P2PSendFlags flags) override;
  void Disconnect(const VariantId& peer, bool linger) override;
  void DisconnectAll(bool linger) override;
  int32_t GetConnectedCount() const override;
  VariantId GetConnectedPeer(int32_t index) const override;
  int64_t GetLocalTime() const override;
  VariantId GetLocalPeerId() const override;

  // Every status change of the process's connections comes here, those of other pools included.
  void OnConnectionStatusChanged(Steam::SteamNetConnectionStatusChangedCallback_t* change);
  static void LogSendResult(Steam::EResult result);

 private:
  // The peer id of a remote identity: its Steam id, or the 64-bit id 0 for other identities.
  static VariantId PeerOf(const Steam::SteamNetworkingIdentity& identity);
  static bool Matches(const Steam::SteamNetConnectionInfo_t& info, const VariantId& peer);
  static bool Info(Steam::HSteamNetConnection connection, Steam::SteamNetConnectionInfo_t* info);
  void QueueLoopBack(const void* bytes, size_t count);
  bool Forget(Steam::HSteamNetConnection connection);
  // Moves taken messages into the queue and releases them.
  void Queue(Steam::SteamNetworkingMessage_t* const* taken, int count);
  // Whether the queue holds a message of `peer`.
  bool Queues(const VariantId& peer) const;
  // A connection that ended: what a closing peer still sent is queued, the connection is closed, and the handler hears
  // of the end at once or once the queue holds none of the peer's messages.
  void End(Steam::HSteamNetConnection connection, const VariantId& peer, bool wasConnected, P2PEventType type);

  std::deque<MultiplayerMessage> queue_;
  std::vector<std::pair<VariantId, P2PEventType>> endsToTell_;
  P2PEventHandler handler_;
  Steam::HSteamListenSocket listenSocket_ = Steam::k_HSteamListenSocket_Invalid;
  std::vector<Steam::HSteamNetConnection> connections_;
  Steam::SteamNetworkingConfigValue_t options_[2];
  Steam::CCallback<SteamP2PConnectionPool, Steam::SteamNetConnectionStatusChangedCallback_t> statusChanged_;
};

}  // namespace Vyr
