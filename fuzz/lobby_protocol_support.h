#pragma once
// The raw side of the stand-in's lobby protocol for the protocol target and its seeds: an ENet host
// on 127.0.0.1 that plays a member or a lobby's host of another process, serviced in rounds with
// this process's stand-in client.
#include <enet/enet.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/steam/client_impl.h"
#include "platform/steam/lobby_directory.h"

namespace VyrFuzz {

// Eight bytes that stand for the id of the lobby the raw host plays, which its port makes.
inline constexpr uint64_t kLobbyIdPlaceholder = 0x0187fffffffffffeull;

// One round of both sides: the stand-in's callbacks (which service its hosts), then the raw host's events,
// waiting up to `waitMs` for each. Loopback delivers a datagram before its send returns, so the fuzz target
// waits for nothing.
template <class OnEvent>
void RawRound(Steam::Client& client, ENetHost* raw, OnEvent onEvent, int waitMs = 1) {
  {
    Steam::ClientScope scope(client);
    Steam::SteamAPI_RunCallbacks();
  }
  ENetEvent event;
  while (enet_host_service(raw, &event, waitMs) > 0) {
    onEvent(event);
    if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
  }
}

inline void RawSend(ENetHost* raw, ENetPeer* peer, const std::vector<uint8_t>& bytes) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (enet_peer_send(peer, 0, packet) < 0) enet_packet_destroy(packet);
  enet_host_flush(raw);
}

// A raw host on 127.0.0.1 with a port of its own; null when none can be had.
inline ENetHost* RawHost(size_t peers, uint16_t* port) {
  ENetAddress at;
  enet_address_set_host_ip(&at, "127.0.0.1");
  at.port = 0;
  ENetHost* raw = enet_host_create(&at, peers, 1, 0, 0);
  ENetAddress bound;
  if (raw && enet_socket_get_address(raw->socket, &bound) != 0) {
    enet_host_destroy(raw);
    return nullptr;
  }
  if (raw) *port = bound.port;
  return raw;
}

// Every eight bytes equal to `from` become `to`.
inline void ReplaceId(std::vector<uint8_t>& bytes, uint64_t from, uint64_t to) {
  uint8_t a[8], b[8];
  for (int i = 0; i < 8; ++i) a[i] = static_cast<uint8_t>(from >> (8 * i)), b[i] = static_cast<uint8_t>(to >> (8 * i));
  for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), a, a + 8)) != bytes.end(); it += 8)
    std::copy(b, b + 8, it);
}

}  // namespace VyrFuzz
