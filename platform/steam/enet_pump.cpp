#include "platform/steam/enet_pump.h"

#include <enet/enet.h>
#include <pthread.h>

#include <chrono>
#include <deque>
#include <map>
#include <new>
#include <thread>

namespace Steam {
namespace {

using Clock = std::chrono::steady_clock;

struct Pumped {
  std::deque<ENetEvent> backlog;
  size_t backlogBytes = 0;
  // The pump kept a connect or disconnect: it leaves the host alone until the main thread has taken it, so that no
  // peer slot the main thread still knows is handed to another connection meanwhile.
  bool holding = false;
  Clock::time_point lastMainService = Clock::now();
};

// Never destroyed: the pump's thread may still look at them while the process ends.
std::recursive_mutex* g_mutex = new std::recursive_mutex;
std::map<ENetHost*, Pumped>* g_hosts = new std::map<ENetHost*, Pumped>;
bool g_threadRunning = false;

// A forked child has only the thread that forked: its copy of the lock is made anew, the parent's hosts (whose
// sockets it shares) are not its own to service, and its pump starts when it first needs one.
void BeforeFork() { g_mutex->lock(); }
void AfterForkInParent() { g_mutex->unlock(); }
void AfterForkInChild() {
  new (g_mutex) std::recursive_mutex;
  new (g_hosts) std::map<ENetHost*, Pumped>;
  g_threadRunning = false;
}

void PumpOnce() {
  std::lock_guard<std::recursive_mutex> lock(*g_mutex);
  const Clock::time_point now = Clock::now();
  for (auto& [host, pumped] : *g_hosts) {
    if (pumped.holding || now - pumped.lastMainService < std::chrono::milliseconds(kPumpAfterMs)) continue;
    ENetEvent event;
    while (pumped.backlogBytes < kPumpBacklogBytes && enet_host_service(host, &event, 0) > 0) {
      pumped.backlog.push_back(event);
      if (event.type == ENET_EVENT_TYPE_RECEIVE) pumped.backlogBytes += event.packet->dataLength;
      if (event.type == ENET_EVENT_TYPE_CONNECT || event.type == ENET_EVENT_TYPE_DISCONNECT) {
        pumped.holding = true;
        break;
      }
    }
  }
}

void StartThread() {
  if (g_threadRunning) return;
  static const bool installed [[maybe_unused]] =
      pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild) == 0;
  g_threadRunning = true;
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      PumpOnce();
    }
  }).detach();
}

}  // namespace

std::recursive_mutex& NetworkMutex() { return *g_mutex; }

void PumpAdopt(ENetHost* host) {
  if (!host) return;
  std::lock_guard<std::recursive_mutex> lock(*g_mutex);
  (*g_hosts)[host] = Pumped{};
  StartThread();
}

void PumpForget(ENetHost* host) {
  std::lock_guard<std::recursive_mutex> lock(*g_mutex);
  auto it = g_hosts->find(host);
  if (it == g_hosts->end()) return;
  for (ENetEvent& event : it->second.backlog)
    if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
  g_hosts->erase(it);
}

int PumpService(ENetHost* host, ENetEvent* event) {
  std::lock_guard<std::recursive_mutex> lock(*g_mutex);
  auto it = g_hosts->find(host);
  if (it == g_hosts->end()) return enet_host_service(host, event, 0);
  Pumped& pumped = it->second;
  // Only a service of ENet itself counts as the main thread's: while it takes the backlog a share at a time, the pump
  // goes on acknowledging and receiving for it.
  if (!pumped.backlog.empty()) {
    *event = pumped.backlog.front();
    pumped.backlog.pop_front();
    if (event->type == ENET_EVENT_TYPE_RECEIVE) pumped.backlogBytes -= event->packet->dataLength;
    return 1;
  }
  pumped.holding = false;
  pumped.lastMainService = Clock::now();
  return enet_host_service(host, event, 0);
}

size_t PumpBacklog(ENetHost* host) {
  std::lock_guard<std::recursive_mutex> lock(*g_mutex);
  auto it = g_hosts->find(host);
  return it == g_hosts->end() ? 0 : it->second.backlog.size();
}

}  // namespace Steam
