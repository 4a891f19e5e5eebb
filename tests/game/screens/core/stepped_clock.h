#pragma once
// The child's millisecond clock for runs of the whole program: it stands still while a frame runs,
// and each time the frame loop waits for it to move it moves on to the next step since the steps
// began: a sixtieth of a second unless told otherwise (16 or 17 ms, 50 ms every three frames). A run's
// frames then take the same steps however fast the machine is. Fewer steps a second draw fewer frames
// for the same play: the mouse roads take fifteen.
#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/win32/clock.h"

struct SteppedClock {
  static inline std::atomic<uint64_t> frames{0}, firstFrame{0};
  static inline std::atomic<uint32_t> start{0};
  static inline std::atomic<uint32_t> rate{60};
  static uint32_t Now() { return start + static_cast<uint32_t>((frames - firstFrame) * 1000 / rate); }
  static void Use(uint32_t framesPerSecond = 60) {
    frames = firstFrame = 0;
    start = 0;
    rate = framesPerSecond;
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
