/*
 * Stands in for the peer-to-peer layer inside one process. Broadcast writes each outgoing message
 * to `sent`, and the loop-back flag also puts a copy into `incoming`, which PopMessage empties in
 * arrival order. Deliver feeds that same queue, so looped messages and those a test makes up for a
 * remote peer are read alike. The connection queries are answered from `peers`, which Connect does
 * not touch: a test adds the peer itself. RecordingMultiplayer gives its pools its own local id,
 * so a looped message bears the id the service reports.
 */
#pragma once
// A connection pool that is only data: tests set who is connected, queue what arrives and read what
// was sent; a message sent with the loop-back flag comes back as the local peer's. A multiplayer
// service that hands out such pools and answers one local peer id.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/online/multiplayer.h"

namespace VyrTest {

class RecordingPool : public Vyr::P2PConnectionPool {
 public:
  struct Sent {
    std::vector<uint8_t> bytes;
    Vyr::P2PSendFlags flags;
  };

  explicit RecordingPool(Vyr::VariantId local) : local_(std::move(local)) {}

  bool SetAcceptConnections(bool accept) override {
    accepting = accept;
    return true;
  }
  bool IsAcceptingConnections() const override { return accepting; }
  // Only notes the request, repeats included; IsConnected stays false for the peer until a test
  // adds it to `peers`.
  bool Connect(const Vyr::VariantId& peer) override {
    connectRequests.push_back(peer);
    return true;
  }
  bool IsConnected(const Vyr::VariantId& peer) const override {
    for (const Vyr::VariantId& connected : peers)
      if (connected == peer) return true;
    return false;
  }
  uint8_t GetConnectionQuality(const Vyr::VariantId& peer) const override {
    return IsConnected(peer) ? quality : static_cast<uint8_t>(QUALITY_NOT_CONNECTED);
  }
  bool HasConnection(const Vyr::VariantId& peer) const override { return IsConnected(peer); }
  // The attempt is counted before the outcome is decided, so a null lobby or a refused connection
  // still raises lobbyConnects.
  bool ConnectToLobby(const std::shared_ptr<Vyr::MultiplayerLobby>& lobby) override {
    ++lobbyConnects;
    return connectToLobbySucceeds && lobby != nullptr;
  }
  void SetEventHandler(Vyr::P2PEventHandler eventHandler) override { handler = std::move(eventHandler); }
  void FetchMessages() override { ++fetches; }
  bool HasMessages() const override { return !incoming.empty(); }
  // Call it only while HasMessages() holds, since front() on an empty deque is undefined. The
  // message is moved out first because pop_front destroys its slot.
  Vyr::MultiplayerMessage PopMessage() override {
    Vyr::MultiplayerMessage message = std::move(incoming.front());
    incoming.pop_front();
    return message;
  }
  // Does not look at `peers`: with nobody connected the message is still recorded and true
  // returned. The bytes are copied, so the caller's buffer may go afterwards.
  bool Broadcast(const void* bytes, size_t count, Vyr::P2PSendFlags flags,
                 const std::optional<Vyr::VariantId>& = std::nullopt) override {
    const auto* first = static_cast<const uint8_t*>(bytes);
    sent.push_back({std::vector<uint8_t>(first, first + count), flags});
    if (flags & Vyr::P2P_SEND_LOOP_BACK) Deliver(sent.back().bytes, local_);
    return true;
  }
  // Clearing the loop-back bit keeps a message for one peer out of `incoming`. The peer is not
  // recorded, so `sent` shows the same entry as for a broadcast.
  bool SendToPeer(const Vyr::VariantId&, const void* bytes, size_t count, Vyr::P2PSendFlags flags) override {
    return Broadcast(bytes, count, flags & ~Vyr::P2P_SEND_LOOP_BACK);
  }
  // Removes each equal entry, so a peer listed twice is gone after one call.
  void Disconnect(const Vyr::VariantId& peer, bool) override { std::erase(peers, peer); }
  void DisconnectAll(bool linger) override {
    ++disconnectAlls;
    lingered = linger;
    peers.clear();
  }
  int32_t GetConnectedCount() const override { return static_cast<int32_t>(peers.size()); }
  // An index outside the list gives id 0 instead of reading past it: with two peers, -1 and 2 both
  // do.
  Vyr::VariantId GetConnectedPeer(int32_t index) const override {
    return index >= 0 && index < GetConnectedCount() ? peers[static_cast<size_t>(index)] : Vyr::VariantId(uint64_t{0});
  }
  int64_t GetLocalTime() const override { return localTime; }
  Vyr::VariantId GetLocalPeerId() const override { return local_; }

  // Queues a message from `sender` as the pool would receive it.
  void Deliver(const std::vector<uint8_t>& bytes, const Vyr::VariantId& sender, int64_t receiveTime = 0,
               int32_t ping = 0) {
    Vyr::MultiplayerMessage message(bytes.data(), bytes.size(), receiveTime, sender);
    message.SetSenderPing(ping);
    incoming.push_back(std::move(message));
  }
  // The sent messages of that type byte.
  std::vector<Sent> SentOfType(uint8_t type) const {
    std::vector<Sent> out;
    // Emptiness is tested first, because bytes[0] of an empty message would be undefined.
    for (const Sent& message : sent)
      if (!message.bytes.empty() && message.bytes[0] == type) out.push_back(message);
    return out;
  }

  std::vector<Vyr::VariantId> peers;
  std::deque<Vyr::MultiplayerMessage> incoming;
  std::vector<Sent> sent;
  std::vector<Vyr::VariantId> connectRequests;
  // Kept for a test to call; the pool raises no event itself, not even in Connect or Disconnect.
  Vyr::P2PEventHandler handler;
  uint8_t quality = QUALITY_GOOD;
  int64_t localTime = 0;
  bool accepting = false;
  bool connectToLobbySucceeds = true;
  bool lingered = false;
  int lobbyConnects = 0;
  int fetches = 0;
  int disconnectAlls = 0;

 private:
  Vyr::VariantId local_;
};

// A lobby metadata request answered at once: found or not.
class AnsweredMetadataCheck : public Vyr::MultiplayerLobbyMetadataCheck {
 public:
  explicit AnsweredMetadataCheck(bool found) : found_(found) {}
  State GetState() const override { return found_ ? RECEIVED : FAILED; }
  // Empty even for a found lobby: the state alone carries the answer.
  std::string GetMetadata(const std::string&) const override { return std::string(); }

 private:
  bool found_;
};

// Makes recording pools for one local peer; the last one stays reachable. Lobby metadata is found for the lobbies
// in `lobbies`.
class RecordingMultiplayer : public Vyr::Multiplayer {
 public:
  explicit RecordingMultiplayer(Vyr::VariantId local) : local_(std::move(local)) {}
  void Init() override {}
  void ReservedSlot3(uint32_t) override {}
  Vyr::VariantId GetLocalPeerId() const override { return local_; }
  std::unique_ptr<Vyr::MultiplayerLobbySearch> CreateLobbySearch() override { return nullptr; }
  void OpenInviteDialog(const std::shared_ptr<Vyr::MultiplayerLobby>&) override {}
  std::shared_ptr<Vyr::MultiplayerLobby> CreateLobby(const Vyr::LobbyCreateParams&) override { return nullptr; }
  std::shared_ptr<Vyr::MultiplayerLobby> JoinLobby(const Vyr::VariantId&) override { return nullptr; }
  // `pool` moves on to the newest pool; an earlier one lives only as long as someone else holds
  // it.
  std::shared_ptr<Vyr::P2PConnectionPool> CreateConnectionPool(int32_t initialMs, int32_t connectedMs) override {
    lastTimeouts = {initialMs, connectedMs};
    pool = std::make_shared<RecordingPool>(local_);
    return pool;
  }
  std::shared_ptr<Vyr::MultiplayerLobbyMetadataCheck> CreateLobbyMetadataCheck(const Vyr::VariantId& lobby) override {
    // `lobbies` is looked up when the check is made, so a lobby added later does not change a
    // check already handed out.
    return std::make_shared<AnsweredMetadataCheck>(lobbies.count(lobby) != 0);
  }

  std::set<Vyr::VariantId> lobbies;
  std::shared_ptr<RecordingPool> pool;
  std::pair<int32_t, int32_t> lastTimeouts{0, 0};

 private:
  Vyr::VariantId local_;
};

}  // namespace VyrTest
