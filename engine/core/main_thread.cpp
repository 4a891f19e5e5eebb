#include "engine/core/main_thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Vyr {

namespace {

const std::thread::id& MainThreadId() {
  static const std::thread::id id = std::this_thread::get_id();
  return id;
}

// Taken while the library loads, on the thread that starts the program.
[[maybe_unused]] const bool g_mainThreadTaken = (MainThreadId(), true);

std::atomic<uint64_t> g_madeOffMainThread{0};

}  // namespace

bool IsMainThread() { return std::this_thread::get_id() == MainThreadId(); }

void NoteMadeOffMainThread(const char* what) {
  g_madeOffMainThread.fetch_add(1, std::memory_order_relaxed);
#ifndef NDEBUG
  std::fprintf(stderr, "%s constructed off the main thread\n", what ? what : "an object");
  std::abort();
#endif
}

uint64_t MadeOffMainThreadCount() { return g_madeOffMainThread.load(std::memory_order_relaxed); }

}  // namespace Vyr
