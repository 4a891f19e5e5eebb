#pragma once
// The millisecond clock and sleeping. Both go through one replaceable source so that tests step
// time instead of waiting.
#include <cstdint>
#include <functional>

namespace Win32 {

// Milliseconds since an arbitrary start; wraps after about 49.7 days.
uint32_t timeGetTime();
uint32_t GetTickCount();
// Gives up the processor for `milliseconds`; 0 only yields.
void Sleep(uint32_t milliseconds);

struct ClockSource {
  std::function<uint32_t()> now;
  std::function<void(uint32_t)> sleep;
};
// Replaces the clock; an empty source (or empty members) restores the system's.
void SetClockSource(ClockSource source);

}  // namespace Win32
