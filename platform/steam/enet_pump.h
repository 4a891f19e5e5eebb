#pragma once
// ENet hosts of the stand-in keep answering while the program's main thread is busy. The main thread services each
// host every frame (PumpService); a host it has not serviced for a while (a slow frame: a battle being built, a loaded
// machine) is serviced by the pump's own thread, which acknowledges, pings and resends as a live peer does and keeps
// what it received for the main thread, in order. Only a peer whose whole process stands still is then silent, so a
// connection times out for a peer that is gone, never for a frame that took long.
//
// Every use of the stand-in's network state (the hosts, their peers, the lobbies and connections over them) holds the
// network lock; the pump takes it too.
#include <cstddef>
#include <mutex>

struct _ENetHost;
struct _ENetEvent;

namespace Steam {

// The one lock of the stand-in's network state; the stand-in's calls take it (it may be taken again by its holder).
std::recursive_mutex& NetworkMutex();
class NetworkGuard {
 public:
  NetworkGuard() : lock_(NetworkMutex()) {}

 private:
  std::lock_guard<std::recursive_mutex> lock_;
};

// A host the pump looks after from now on, until it is forgotten (before it is destroyed).
void PumpAdopt(_ENetHost* host);
void PumpForget(_ENetHost* host);
// The main thread's service of a host: the events the pump kept for it, in order, then ENet's own. Answers as
// enet_host_service with no wait: 1 with an event, 0 without, below 0 on a failure.
int PumpService(_ENetHost* host, _ENetEvent* event);
// The events the pump keeps for the host: PumpService hands these out before any of ENet's.
size_t PumpBacklog(_ENetHost* host);

// Bytes of received packets the pump keeps for one host at most: past them it stops taking more, which leaves the
// rest to ENet and the system's socket buffers until the main thread comes back.
inline constexpr size_t kPumpBacklogBytes = 32u * 1024 * 1024;
// How long the main thread may leave a host alone before the pump services it.
inline constexpr int kPumpAfterMs = 100;

}  // namespace Steam
