// The stand-in's lobby protocol between processes over arbitrary bytes, on 127.0.0.1. The first byte
// chooses the side: even, a raw connection to a hosted lobby sends the packets as a member of
// another process would; odd, a raw host answers a member joining it with the packets, as a
// lobby's host would. Then come the packets, each a length byte and that many bytes. The lobby's
// host and the member are this process's own stand-in directory and client, serviced as each frame
// does; what the raw side receives is read and dropped. In the host's packets the eight bytes of
// VyrFuzz::kLobbyIdPlaceholder stand for its lobby's id, which its port makes. Network timing is not
// the input: a connection that does not come up in time leaves the input unplayed. Each input starts
// from the same state: a member's input gets a lobby hosted for it alone, left when it ends, and
// whatever files an input made in the lobby folder go with it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/lobby_protocol_support.h"

namespace {

std::shared_ptr<Steam::LobbyDirectory> g_directory;
Steam::Client* g_client = nullptr;
std::string g_entries;

struct Watcher {
  uint64_t lobby = 0;
  void OnCreated(Steam::LobbyCreated_t* d, bool) { lobby = d->m_ulSteamIDLobby; }
  Steam::CCallResult<Watcher, Steam::LobbyCreated_t> created;
};

void Round(ENetHost* raw) { VyrFuzz::RawRound(*g_client, raw, [](const ENetEvent&) {}, 0); }

std::vector<std::vector<uint8_t>> Packets(const uint8_t* data, size_t size) {
  std::vector<std::vector<uint8_t>> packets;
  for (size_t at = 0; at < size;) {
    const size_t length = std::min<size_t>(data[at], size - at - 1);
    packets.emplace_back(data + at + 1, data + at + 1 + length);
    at += 1 + length;
  }
  return packets;
}

// A lobby of this process for one input; 0 when none could be hosted.
uint64_t HostLobby(uint16_t* port) {
  Steam::ClientScope scope(*g_client);
  Watcher w;
  w.created.Set(Steam::SteamMatchmaking()->CreateLobby(Steam::k_ELobbyTypePublic, 250), &w, &Watcher::OnCreated);
  for (int run = 0; run < 8 && w.lobby == 0; ++run) Steam::SteamAPI_RunCallbacks();
  Steam::P2PEndpoint host;
  if (w.lobby == 0 || !Steam::HostedLobbyHost(w.lobby, &host)) return 0;
  *port = host.port;
  Steam::SteamMatchmaking()->SetLobbyData(Steam::CSteamID(w.lobby), "name", "fuzzed party");
  return w.lobby;
}

// Invites and entries an input left in the lobby folder; the users' folder holds only this process's user.
void RemoveLeftFiles() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(g_entries, ec))
    std::filesystem::remove(entry.path(), ec);
}

// A member of another process: connects to a lobby hosted for it and sends the packets.
void AsMember(const std::vector<std::vector<uint8_t>>& packets) {
  uint16_t port = 0;
  const uint64_t lobby = HostLobby(&port);
  if (lobby == 0) std::abort();
  ENetHost* raw = enet_host_create(nullptr, 1, 1, 0, 0);
  if (!raw) std::abort();
  ENetAddress to;
  enet_address_set_host_ip(&to, "127.0.0.1");
  to.port = port;
  ENetPeer* peer = enet_host_connect(raw, &to, 1, 0);
  bool connected = false;
  for (int round = 0; peer && round < 200 && !connected; ++round)
    VyrFuzz::RawRound(*g_client, raw, [&](const ENetEvent& e) { connected |= e.type == ENET_EVENT_TYPE_CONNECT; }, 0);
  if (connected) {
    for (const auto& packet : packets) {
      VyrFuzz::RawSend(raw, peer, packet);
      Round(raw);
    }
    for (int round = 0; round < 4; ++round) Round(raw);
  }
  if (peer) enet_peer_disconnect_now(peer, 0);
  enet_host_destroy(raw);
  Steam::ClientScope scope(*g_client);
  for (int round = 0; round < 2; ++round) Steam::SteamAPI_RunCallbacks();
  Steam::SteamMatchmaking()->LeaveLobby(Steam::CSteamID(lobby));
  Steam::SteamAPI_RunCallbacks();
}

// A host of another process: the member joins it by its id and is answered with the packets.
void AsHost(std::vector<std::vector<uint8_t>> packets) {
  uint16_t port = 0;
  ENetHost* raw = VyrFuzz::RawHost(4, &port);
  if (!raw) return;
  const uint64_t id = Steam::HostedLobbyId(Steam::P2PEndpoint{0x7f000001u, port});
  for (auto& packet : packets) VyrFuzz::ReplaceId(packet, VyrFuzz::kLobbyIdPlaceholder, id);
  {
    Steam::ClientScope scope(*g_client);
    Steam::SteamMatchmaking()->JoinLobby(Steam::CSteamID(id));
  }
  ENetPeer* member = nullptr;
  bool asked = false;
  for (int round = 0; round < 200 && !asked; ++round)
    VyrFuzz::RawRound(*g_client, raw, [&](const ENetEvent& e) {
      if (e.type == ENET_EVENT_TYPE_CONNECT) member = e.peer;
      asked |= e.type == ENET_EVENT_TYPE_RECEIVE && e.peer == member;
    }, 0);
  if (asked) {
    for (const auto& packet : packets) {
      VyrFuzz::RawSend(raw, member, packet);
      Round(raw);
    }
    for (int round = 0; round < 4; ++round) Round(raw);
  }
  {
    Steam::ClientScope scope(*g_client);
    Steam::SteamMatchmaking()->LeaveLobby(Steam::CSteamID(id));
    Steam::SteamAPI_RunCallbacks();
  }
  enet_host_destroy(raw);
  Steam::ClientScope scope(*g_client);
  for (int round = 0; round < 2; ++round) Steam::SteamAPI_RunCallbacks();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  Steam::SetLogFunction([](const char*) {});
  const std::string entries = VyrFuzz::ScratchFolder() + "/lobbies";
  std::error_code ec;
  std::filesystem::create_directories(entries, ec);
  std::filesystem::permissions(entries, std::filesystem::perms::owner_all, ec);
  ::setenv("VYR_STEAM_STORE", (VyrFuzz::ScratchFolder() + "/store").c_str(), 1);
  ::setenv("VYR_STEAM_ACCOUNT", "1002", 1);
  ::setenv("VYR_STEAM_P2P_ADDRESS", "127.0.0.1", 1);
  g_entries = entries;
  g_directory = std::make_shared<Steam::LobbyDirectory>(Steam::LobbyDirectory::Reach::BetweenProcesses, entries);
  g_client = new Steam::Client();
  g_client->SetLobbyDirectory(g_directory);
  Steam::ClientScope scope(*g_client);
  if (!Steam::SteamAPI_Init()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const auto packets = Packets(data + 1, size - 1);
  if (data[0] & 1)
    AsHost(packets);
  else
    AsMember(packets);
  // The lobby goes with its last member, once the raw member's leaving is taken; one still hosted would
  // carry this input's state into the next.
  for (int round = 0; round < 100 && g_directory->LobbyCount() > 0; ++round) {
    Steam::ClientScope scope(*g_client);
    Steam::SteamAPI_RunCallbacks();
  }
  if (g_directory->LobbyCount() > 0) {
    std::fprintf(stderr, "lobby_protocol: a lobby outlived its input\n");
    std::abort();
  }
  RemoveLeftFiles();
  return 0;
}
