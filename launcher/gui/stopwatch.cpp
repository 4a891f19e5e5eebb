/*
 * Switches a started stopwatch between running and paused; repeating a call changes nothing, and
 * any other state is left alone with an error.
 */
#include "launcher/gui/stopwatch.h"

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"

void OrvStopwatch::Pause() {
  if (state != RUNNING && state != PAUSED) {
    return Vyr::Fail<void>("Stopwatch: cannot pause in current state (%d)", state);
  }
  state = PAUSED;
}

void OrvStopwatch::Resume() {
  if (state != RUNNING && state != PAUSED) {
    return Vyr::Fail<void>("Stopwatch: cannot resume in current state (%d)", state);
  }
  state = RUNNING;
}
