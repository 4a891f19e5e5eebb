// What peers send to a stand-in client's peer-to-peer host, over arbitrary bytes: connection
// requests, packets and disconnections handed to the host as its service hands ENet's events over,
// on the host's own peer slots, with no socket between (the slots never connect, so whatever the host
// answers goes nowhere). The client listens and shares a lobby with a second user, whose account
// and registered endpoint a request may claim. The program's side is played too: it accepts
// requests, takes waiting messages and closes connections through the networking interface.
//
// The input is a run of operations, each an operation byte: bits 0-2 the kind, bits 3-4 one of four
// peer slots, bits 5-7 an argument `a`.
//   0 request: the claimed account by a & 3 (the lobby's other member, the client itself, a
//     stranger, none); a & 4 sends from a port beside the member's registered one
//   1 packet on channel a & 1: a length byte and that many bytes, the kind byte first
//   2 disconnection: a & 1 a close the peer asked for with reason a >> 1, else a time-out
//   3 flood: a count byte; count × 32 data messages of a × 4096 bytes (a = 7: one byte over the
//     largest message); an input floods 4200 messages and 20 MB at most, just past the waiting limits
//   4 the program accepts its request number a; 5 takes up to a + 1 messages from every connection;
//   6 closes its connection number a, lingering with the slot's low bit; 7 runs a frame
// Every input starts from the same state: its connections end and the host is made anew.
#include <arpa/inet.h>
#include <enet/enet.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/steam/client_impl.h"
#include "platform/steam/enet_pump.h"
#include "platform/steam/lobby_directory.h"

namespace {

using namespace Steam;

constexpr AccountID_t kSelf = 1001, kMember = 1002, kStranger = 4242;

struct Watcher {
  std::vector<HSteamNetConnection> connections;  // in the order the program first heard of them
  std::vector<HSteamNetConnection> requests;
  void On(SteamNetConnectionStatusChangedCallback_t* change) {
    if (std::find(connections.begin(), connections.end(), change->m_hConn) == connections.end())
      connections.push_back(change->m_hConn);
    if (change->m_info.m_eState == k_ESteamNetworkingConnectionState_Connecting &&
        change->m_info.m_hListenSocket != k_HSteamListenSocket_Invalid)
      requests.push_back(change->m_hConn);
  }
  CCallback<Watcher, SteamNetConnectionStatusChangedCallback_t> callback{this, &Watcher::On};
};

struct Created {
  uint64_t lobby = 0;
  void On(LobbyCreated_t* d, bool) { lobby = d->m_ulSteamIDLobby; }
  CCallResult<Created, LobbyCreated_t> result;
};

Client* g_self = nullptr;
size_t g_floodMessages = 0, g_floodBytes = 0;  // what the input may still flood
Watcher* g_watcher = nullptr;
P2PEndpoint g_member;

Client& StartUser(const std::shared_ptr<LobbyDirectory>& directory, AccountID_t account) {
  auto* client = new Client();
  client->SetLobbyDirectory(directory);
  ::setenv("VYR_STEAM_ACCOUNT", std::to_string(account).c_str(), 1);
  ClientScope scope(*client);
  if (!SteamAPI_Init()) std::abort();
  return *client;
}

void Deliver(ENetEventType type, size_t slot, uint32_t data, uint8_t channel, ENetPacket* packet) {
  ENetEvent event{};
  event.type = type;
  event.peer = P2PPeerSlot(g_self->GetImpl(), slot);
  event.channelID = channel;
  event.data = data;
  event.packet = packet;
  if (!event.peer) {
    if (packet) enet_packet_destroy(packet);
    return;
  }
  HandleP2PEvent(g_self->GetImpl(), event);
}

void Request(size_t slot, uint8_t a) {
  static const AccountID_t kClaims[4] = {kMember, kSelf, kStranger, 0};
  if (ENetPeer* peer = P2PPeerSlot(g_self->GetImpl(), slot)) {
    NetworkGuard guard;
    peer->address.host = htonl(g_member.address);
    peer->address.port = static_cast<uint16_t>(g_member.port + ((a & 4) ? 1 : 0));
  }
  Deliver(ENET_EVENT_TYPE_CONNECT, slot, kClaims[a & 3], 0, nullptr);
}

void Flood(size_t slot, uint8_t a, uint8_t count) {
  const size_t size = a == 7 ? k_cbMaxSteamNetworkingSocketsMessageSizeSend + 2 : size_t{a} * 4096 + 1;
  std::vector<uint8_t> bytes(size, 'f');
  bytes[0] = 0;
  for (size_t i = 0; i < size_t{count} * 32 && g_floodMessages > 0 && g_floodBytes >= size; ++i) {
    --g_floodMessages;
    g_floodBytes -= size;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    Deliver(ENET_EVENT_TYPE_RECEIVE, slot, 0, 0, packet);
  }
}

void Take(int most) {
  for (HSteamNetConnection connection : g_watcher->connections) {
    SteamNetworkingMessage_t* messages[8];
    const int n = SteamNetworkingSockets()->ReceiveMessagesOnConnection(connection, messages, most);
    for (int i = 0; i < n; ++i) {
      // No message is ever handed over larger than the largest a peer may send.
      const int bytes = messages[i]->m_cbSize;
      if (bytes < 0 || bytes > static_cast<int>(k_cbMaxSteamNetworkingSocketsMessageSizeSend)) std::abort();
      messages[i]->Release();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  SetLogFunction([](const char*) {});
  ::setenv("VYR_STEAM_STORE", (VyrFuzz::ScratchFolder() + "/store").c_str(), 1);
  ::setenv("VYR_STEAM_P2P_ADDRESS", "127.0.0.1", 1);
  auto directory = std::make_shared<LobbyDirectory>();
  g_self = &StartUser(directory, kSelf);
  Client& member = StartUser(directory, kMember);
  uint64_t lobby = 0;
  {
    ClientScope scope(*g_self);
    g_watcher = new Watcher();
    if (SteamNetworkingSockets()->CreateListenSocketP2P(0, 0, nullptr) == k_HSteamListenSocket_Invalid) std::abort();
    Created created;
    created.result.Set(SteamMatchmaking()->CreateLobby(k_ELobbyTypePublic, 4), &created, &Created::On);
    for (int run = 0; run < 8 && created.lobby == 0; ++run) SteamAPI_RunCallbacks();
    lobby = created.lobby;
  }
  {
    ClientScope scope(member);
    SteamMatchmaking()->JoinLobby(CSteamID(lobby));
    SteamAPI_RunCallbacks();
  }
  if (lobby == 0 || !directory->SharesLobby(kSelf, kMember, &g_member) || g_member.port == 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ClientScope scope(*g_self);
  g_floodMessages = 4200;
  g_floodBytes = 20u << 20;
  size_t at = 0;
  while (at < size) {
    const uint8_t op = data[at++];
    const size_t slot = (op >> 3) & 3;
    const uint8_t a = static_cast<uint8_t>(op >> 5);
    switch (op & 7) {
      case 0:
        Request(slot, a);
        break;
      case 1: {
        const size_t length = at < size ? std::min<size_t>(data[at], size - at - 1) : 0;
        const uint8_t* bytes = data + std::min(at + 1, size);
        at = std::min(at + 1 + length, size);
        Deliver(ENET_EVENT_TYPE_RECEIVE, slot, 0, a & 1, enet_packet_create(bytes, length, ENET_PACKET_FLAG_RELIABLE));
        break;
      }
      case 2:
        Deliver(ENET_EVENT_TYPE_DISCONNECT, slot, (a & 1) ? 0x80000000u | (a >> 1) : 0u, 0, nullptr);
        break;
      case 3:
        Flood(slot, a, at < size ? data[at++] : 1);
        break;
      case 4:
        if (!g_watcher->requests.empty())
          SteamNetworkingSockets()->AcceptConnection(g_watcher->requests[a % g_watcher->requests.size()]);
        break;
      case 5:
        Take(a + 1);
        break;
      case 6:
        if (!g_watcher->connections.empty())
          SteamNetworkingSockets()->CloseConnection(g_watcher->connections[a % g_watcher->connections.size()], 0,
                                                    "fuzz", (slot & 1) != 0);
        break;
      case 7:
        SteamAPI_RunCallbacks();
        break;
    }
  }
  SteamAPI_RunCallbacks();
  Take(8);
  for (HSteamNetConnection connection : g_watcher->connections)
    SteamNetworkingSockets()->CloseConnection(connection, 0, nullptr, false);
  DropP2PHost(g_self->GetImpl(), false);
  SteamAPI_RunCallbacks();
  g_watcher->connections.clear();
  g_watcher->requests.clear();
  return 0;
}
