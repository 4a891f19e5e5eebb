#pragma once
// A peer of no program: a bare ENet host on 127.0.0.1 that speaks the stand-in's lobby and peer-to-peer wire forms
// byte by byte, as a hostile program on this machine could. It sends what a test tells it and takes what comes only
// when the test services it, so it can also stand for a member that never reads its updates.
#include <arpa/inet.h>
#include <enet/enet.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/steam/lobby_directory.h"
#include "tests/support/byte_builder.h"

namespace VyrTest {

class RawPeer {
 public:
  // Request kinds a lobby's host takes from a connection, and what it sends back.
  static constexpr uint8_t kJoin = 1, kSetMemberData = 4, kAnswer = 20, kSnapshot = 21;
  // The first byte of a peer-to-peer packet: a message, or the notice that the request was accepted.
  static constexpr uint8_t kP2PData = 0, kP2PAccepted = 1;
  // Disconnect data of a close the far side asked for carries this bit over its reason.
  static constexpr uint32_t kClosedByPeer = 0x80000000u;

  // What servicing has seen so far.
  struct Seen {
    size_t connected = 0;
    // The connection that came last, made by this side or by the far one.
    ENetPeer* lastConnected = nullptr;
    size_t dropped = 0;
    std::vector<uint32_t> dropData;
    std::vector<std::vector<uint8_t>> received;
  };

  RawPeer(size_t peers, size_t channels) : channels_(channels) {
    ENetAddress any;
    enet_address_set_host_ip(&any, "127.0.0.1");
    any.port = 0;
    host_ = enet_host_create(&any, peers, channels, 0, 0);
    if (host_) host_->maximumPacketSize = 8 * 1024 * 1024;
  }
  ~RawPeer() {
    if (host_) enet_host_destroy(host_);
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool Ok() const { return host_ != nullptr; }
  uint16_t Port() const {
    ENetAddress bound{};
    return host_ && enet_socket_get_address(host_->socket, &bound) == 0 ? bound.port : 0;
  }

  // A connection to `to`; `data` is the connect data (a peer-to-peer request names its account there).
  ENetPeer* Connect(Steam::P2PEndpoint to, uint32_t data = 0) {
    ENetAddress address;
    address.host = htonl(to.address);
    address.port = to.port;
    ENetPeer* peer = host_ ? enet_host_connect(host_, &address, channels_, data) : nullptr;
    if (peer) enet_host_flush(host_);
    return peer;
  }

  void Send(ENetPeer* peer, const std::vector<uint8_t>& bytes, uint32_t flags = ENET_PACKET_FLAG_RELIABLE,
            uint8_t channel = 0) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (enet_peer_send(peer, channel, packet) < 0) enet_packet_destroy(packet);
    enet_host_flush(host_);
  }

  // Takes every event waiting, without blocking.
  void Service() {
    ENetEvent event;
    while (host_ && enet_host_service(host_, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        ++seen.connected;
        seen.lastConnected = event.peer;
      }
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        ++seen.dropped;
        seen.dropData.push_back(event.data);
      }
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        seen.received.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
      }
    }
  }

  // The join request of a member `account` whose own peer-to-peer host listens on `p2pPort` of this address.
  static std::vector<uint8_t> JoinRequest(uint32_t account, uint16_t p2pPort) {
    return ByteBuilder().U8(kJoin).U32(account).U16(p2pPort).data;
  }
  static std::vector<uint8_t> SetMemberData(const std::string& key, const std::string& value) {
    return ByteBuilder().U8(kSetMemberData).Str(key).Str(value).data;
  }
  static std::vector<uint8_t> P2PMessage(const std::string& payload) {
    return ByteBuilder().U8(kP2PData).Raw(std::vector<uint8_t>(payload.begin(), payload.end())).data;
  }
  // The host's answer to a join among what was received: the enter response, or 0 when none came.
  uint32_t JoinAnswer() const {
    for (const std::vector<uint8_t>& packet : seen.received)
      if (packet.size() == 5 && packet[0] == kAnswer)
        return packet[1] | (packet[2] << 8) | (packet[3] << 16) | (static_cast<uint32_t>(packet[4]) << 24);
    return 0;
  }
  bool WasAccepted() const {
    for (const std::vector<uint8_t>& packet : seen.received)
      if (packet.size() == 1 && packet[0] == kP2PAccepted) return true;
    return false;
  }

  Seen seen;

 private:
  ENetHost* host_ = nullptr;
  size_t channels_;
};

}  // namespace VyrTest
