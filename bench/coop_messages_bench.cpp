// Co-op battle messages (type 3, a channel byte, a payload) sent reliably from one player's connection
// pool to another's over loopback and taken off the receiving pool, against a bare ENet loop that sends
// and services packets of the same sizes between two hosts on 127.0.0.1, measured in the same run.
#include <benchmark/benchmark.h>
#include <enet/enet.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_ratios.h"
#include "engine/online/multiplayer.h"
#include "engine/online/steam_multiplayer.h"
#include "platform/steam/lobby_directory.h"
#include "platform/steam/steam_api.h"

namespace {

// Messages in flight per round: a busy battle turn's worth.
constexpr int kBatch = 64;
// Each wait gets its own deadline of this length. Connecting a pool pair takes up to three waits
// in a row (lobby made, lobby joined, link up), so it can last about a minute before it reports
// failure.
constexpr auto kGiveUp = std::chrono::seconds(20);

// The size must be at least 2, because the first two bytes are written without a check. The rest
// stays filler, so a 16-byte message is two header bytes and 14 of 0x5a.
std::vector<uint8_t> BattleMessage(size_t size) {
  std::vector<uint8_t> bytes(size, 0x5a);
  bytes[0] = 3;  // the battle controllers' message type
  bytes[1] = 7;  // a channel
  return bytes;
}

// Peer-to-peer connections are between members of one lobby: the answers to creating and joining it.
struct LobbySteps {
  // The id doubles as the sign that the answer has come: the constructor waits until it is no
  // longer 0.
  void OnCreated(Steam::LobbyCreated_t* d, bool) { lobby = d->m_ulSteamIDLobby; }
  void OnJoined(Steam::LobbyEnter_t*, bool) { joined = true; }
  // Each call result keeps a pointer to this object once it is set, so the object has to stay
  // where it is until both answers are in.
  Steam::CCallResult<LobbySteps, Steam::LobbyCreated_t> createResult;
  Steam::CCallResult<LobbySteps, Steam::LobbyEnter_t> joinResult;
  uint64_t lobby = 0;
  bool joined = false;
};

// Two stand-in users of one in-process lobby directory in one lobby, each with a listening pool, A connected to B.
class PoolPair {
 public:
  // Runs the connection in strict order: clients and pools, lobby, join, connect. A wait that
  // times out returns early and leaves connected_ false, which RunRounds checks before it sends
  // anything.
  PoolPair() {
    // mkdtemp writes the folder's name over the X's, so this has to be a writable array and not a
    // pointer to a literal. If it fails, store_ stays empty and the destructor removes nothing.
    char folder[] = "/tmp/vyr_bench_coop_XXXXXX";
    if (::mkdtemp(folder)) store_ = folder;
    ::setenv("VYR_STEAM_STORE", store_.c_str(), 1);
    // Both clients get this same directory, so the second can join the lobby that the first
    // creates.
    directory_ = std::make_shared<Steam::LobbyDirectory>();
    for (int i = 0; i < 2; ++i) {
      clients_[i] = std::make_unique<Steam::Client>();
      clients_[i]->SetLobbyDirectory(directory_);
      ::setenv("VYR_STEAM_ACCOUNT", std::to_string(1001 + i).c_str(), 1);
      // The Steam calls below name no client and work on the one whose scope is open. The account
      // variable belongs to the whole process, so it is set to 1001, then 1002, just before each
      // client's init.
      Steam::ClientScope scope(*clients_[i]);
      Steam::SteamAPI_Init();
      ids_[i] = Vyr::VariantId(Steam::SteamUser()->GetSteamID().ConvertToUint64());
      pools_[i] = multiplayer_.CreateConnectionPool(5000, 5000);
      pools_[i]->SetEventHandler([](const Vyr::VariantId&, Vyr::P2PEventType) { return true; });
      pools_[i]->SetAcceptConnections(true);
    }
    // Declared outside the scoped blocks, since the answers are written into it during the waits
    // that follow them.
    LobbySteps steps;
    {
      Steam::ClientScope scope(*clients_[0]);
      steps.createResult.Set(Steam::SteamMatchmaking()->CreateLobby(Steam::k_ELobbyTypePublic, 2), &steps,
                             &LobbySteps::OnCreated);
    }
    // The scope above is closed by now: the wait opens a scope for each client in turn. The join
    // below needs the lobby id that this wait brings.
    if (!PumpUntil([&] { return steps.lobby != 0; })) return;
    {
      Steam::ClientScope scope(*clients_[1]);
      steps.joinResult.Set(Steam::SteamMatchmaking()->JoinLobby(Steam::CSteamID(steps.lobby)), &steps,
                           &LobbySteps::OnJoined);
    }
    if (!PumpUntil([&] { return steps.joined; })) return;
    {
      Steam::ClientScope scope(*clients_[0]);
      pools_[0]->Connect(ids_[1]);
    }
    // Only A asks for the connection, but both ends must report it, as one may know of it before
    // the other does.
    connected_ = PumpUntil([&] { return IsConnected(0, 1) && IsConnected(1, 0); });
  }
  // Each pool is let go inside its own client's scope and before that client shuts down. Both
  // clients exist even after an early return, because the constructor's first loop has no way out.
  // The error code keeps a failed removal from throwing out of the destructor.
  ~PoolPair() {
    for (int i = 0; i < 2; ++i) {
      Steam::ClientScope scope(*clients_[i]);
      pools_[i].reset();
      Steam::SteamAPI_Shutdown();
    }
    std::error_code ignored;
    if (!store_.empty()) std::filesystem::remove_all(store_, ignored);
  }

  bool Connected() const { return connected_; }

  // One batch from A to B, every message taken off B's pool; false when they did not all arrive.
  bool Round(const std::vector<uint8_t>& message) {
    {
      Steam::ClientScope scope(*clients_[0]);
      for (int i = 0; i < kBatch; ++i) pools_[0]->SendToPeer(ids_[1], message.data(), message.size(), 0);
    }
    // The condition does work as well as testing: each call empties B's pool and adds to this
    // count, which lasts across calls because it is captured by reference. A batch that comes as
    // 40 and then 24 messages ends the wait on the second of those calls.
    int received = 0;
    return PumpUntil([&] {
      Steam::ClientScope scope(*clients_[1]);
      pools_[1]->FetchMessages();
      while (pools_[1]->HasMessages()) {
        pools_[1]->PopMessage();
        ++received;
      }
      return received >= kBatch;
    });
  }

 private:
  bool IsConnected(int from, int to) {
    Steam::ClientScope scope(*clients_[from]);
    return pools_[from]->IsConnected(ids_[to]);
  }
  // Tests first and pumps after, so a condition that already holds costs no pump. Both users live
  // on this thread, so callbacks run for the two in turn. The loop spins without sleeping, which
  // keeps sleep time out of the measured rounds.
  template <class F>
  bool PumpUntil(F&& done) {
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      for (auto& client : clients_) {
        Steam::ClientScope scope(*client);
        Steam::SteamAPI_RunCallbacks();
      }
    }
    return true;
  }

  std::string store_;
  std::shared_ptr<Steam::LobbyDirectory> directory_;
  std::unique_ptr<Steam::Client> clients_[2];
  Vyr::VariantId ids_[2];
  // Declared before pools_ and so destroyed after them.
  Vyr::SteamMultiplayer multiplayer_;
  std::shared_ptr<Vyr::P2PConnectionPool> pools_[2];
  bool connected_ = false;
};

// A bare ENet server and client on 127.0.0.1, connected.
class EnetPair {
 public:
  EnetPair() {
    enet_initialize();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    // Port 0 lets the system choose a free port, so runs side by side do not collide. The port
    // chosen is read back from the socket below.
    address.port = 0;
    server_ = enet_host_create(&address, 1, 1, 0, 0);
    client_ = enet_host_create(nullptr, 1, 1, 0, 0);
    if (!server_ || !client_) return;
    ENetAddress bound{};
    enet_socket_get_address(server_->socket, &bound);
    enet_address_set_host_ip(&bound, "127.0.0.1");
    peer_ = enet_host_connect(client_, &bound, 1, 0);
    // The connect call only starts the handshake. Both hosts are serviced in turn with a zero
    // timeout, since a blocking wait on one would hold up the other on this thread.
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    bool serverSaw = false, clientSaw = false;
    while ((!serverSaw || !clientSaw) && std::chrono::steady_clock::now() < giveUp) {
      ENetEvent event;
      while (enet_host_service(client_, &event, 0) > 0)
        if (event.type == ENET_EVENT_TYPE_CONNECT) clientSaw = true;
      while (enet_host_service(server_, &event, 0) > 0)
        if (event.type == ENET_EVENT_TYPE_CONNECT) serverSaw = true;
    }
    connected_ = serverSaw && clientSaw;
  }
  ~EnetPair() {
    if (client_) enet_host_destroy(client_);
    if (server_) enet_host_destroy(server_);
    enet_deinitialize();
  }
  bool Connected() const { return connected_; }

  // A sent packet passes to ENet, while a received one belongs to the caller, who must destroy it.
  // The flush sends the batch at once instead of at the next service call.
  bool Round(const std::vector<uint8_t>& message) {
    for (int i = 0; i < kBatch; ++i)
      enet_peer_send(peer_, 0, enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(client_);
    int received = 0;
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    while (received < kBatch) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      ENetEvent event;
      while (enet_host_service(server_, &event, 0) > 0)
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
          enet_packet_destroy(event.packet);
          ++received;
        }
      // The client takes the acknowledgements, as the pool's own host does each tick.
      while (enet_host_service(client_, &event, 0) > 0) {
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
      }
    }
    return true;
  }

 private:
  ENetHost* server_ = nullptr;
  ENetHost* client_ = nullptr;
  ENetPeer* peer_ = nullptr;
  bool connected_ = false;
};

// One batch round after another between a connected pair, pools or bare hosts alike.
template <class Pair>
void RunRounds(benchmark::State& state, size_t size, const char* unconnected) {
  // The library may call this several times while it settles on an iteration count. Each call
  // connects a new pair, outside the timed loop.
  Pair pair;
  if (!pair.Connected()) {
    state.SkipWithError(unconnected);
    return;
  }
  const std::vector<uint8_t> message = BattleMessage(size);
  for (auto _ : state)
    if (!pair.Round(message)) {
      state.SkipWithError("a batch did not arrive");
      return;
    }
  // This yields the items_per_second counter that main reads: 100 rounds count as 6,400 messages.
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_PoolBattleMessages(benchmark::State& state, size_t size) {
  RunRounds<PoolPair>(state, size, "the two pools did not connect");
}
// The first 16 is the case's name and the second its size. main looks results up as
// "BM_PoolBattleMessages/16", so the names must change together.
BENCHMARK_CAPTURE(BM_PoolBattleMessages, 16, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PoolBattleMessages, 256, 256)->Unit(benchmark::kMicrosecond);

void BM_RawEnetMessages(benchmark::State& state, size_t size) {
  RunRounds<EnetPair>(state, size, "the two ENet hosts did not connect");
}
BENCHMARK_CAPTURE(BM_RawEnetMessages, 16, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RawEnetMessages, 256, 256)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, [](const VyrBench::Results& r) {
    // These are rates and not times, so a lower ratio means slower pools: 50,000 messages against
    // 200,000 packets a second is 0.25.
    for (const char* size : {"16", "256"}) {
      const std::string pool = std::string("BM_PoolBattleMessages/") + size;
      const std::string raw = std::string("BM_RawEnetMessages/") + size;
      const std::string name = std::string("coop_pool_to_raw_enet_messages_") + size;
      const std::string meaning = std::string("co-op battle messages per second through two pools / raw ENet "
                                              "packets per second, ") + size + " bytes each";
      VyrBench::PrintRatio(name.c_str(), r.Counter(pool, "items_per_second"), r.Counter(raw, "items_per_second"),
                           meaning.c_str());
    }
  });
}
