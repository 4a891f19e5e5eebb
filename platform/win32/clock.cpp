/*
 * Tells time and sleeps through a single shared source, whose two members fall back to the system
 * independently: a source with only `now` set still sleeps for real.
 */
#include "platform/win32/clock.h"

#include <chrono>
#include <thread>
#include <utility>

namespace Win32 {

namespace {
ClockSource& Source() {
  static ClockSource source;
  return source;
}

uint32_t SystemMilliseconds() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so 4294967297 ms reads as 1; unsigned differences stay right
  // across that wrap.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}
}  // namespace

uint32_t timeGetTime() {
  const ClockSource& s = Source();
  return s.now ? s.now() : SystemMilliseconds();
}

uint32_t GetTickCount() { return timeGetTime(); }

void Sleep(uint32_t milliseconds) {
  const ClockSource& s = Source();
  if (s.sleep) {
    s.sleep(milliseconds);
  } else if (milliseconds == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

void SetClockSource(ClockSource source) { Source() = std::move(source); }

}  // namespace Win32
