#pragma once
// The child's millisecond clock for runs of the whole program: it stands still while a frame runs,
// and each time the frame loop waits for it to move it moves on to the next sixtieth of a second
// since the steps began (16 or 17 ms, 50 ms every three frames). A run's frames then take the same
// steps however fast the machine is.
#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/win32/clock.h"

struct SteppedClock {
  static inline std::atomic<uint64_t> frames{0}, firstFrame{0};
  static inline std::atomic<uint32_t> start{0};
  static uint32_t Now() { return start + static_cast<uint32_t>((frames - firstFrame) * 1000 / 60); }
  static void Use() {
    frames = firstFrame = 0;
    start = 0;
    Win32::SetClockSource({&Now, [](uint32_t milliseconds) {
                             if (milliseconds == 0) ++frames;
                             else std::this_thread::yield();
                           }});
  }
  // The steps begin again from now: the frames that follow get the same steps however many came before.
  static void Restart() {
    start = Now();
    firstFrame = frames.load();
  }
};
