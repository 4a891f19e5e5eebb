#pragma once
// A three-state timer guard embedded by value in battle code.
#include <cstdint>

class OrvStopwatch {
 public:
  enum State : int32_t { STOPPED = 0, RUNNING = 1, PAUSED = 2 };

  // The owner starts it: elapsed back to 0, running.
  void Start() {
    elapsed = 0;
    state = RUNNING;
  }
  // Running or paused becomes paused; a stopped stopwatch stays stopped, with an error line.
  void Pause();
  // Running or paused becomes running; a stopped stopwatch stays stopped, with an error line.
  void Resume();

  int32_t state = STOPPED;
  uint32_t elapsed = 0;
};
