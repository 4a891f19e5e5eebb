#include "launcher/gui/stopwatch.h"

#include "engine/core/log_sink.h"

void OrvStopwatch::Pause() {
  if (state != RUNNING && state != PAUSED) {
    Vyr::Log(Vyr::LOG_ERROR, "Stopwatch: cannot pause in current state (%d)", state);
    return;
  }
  state = PAUSED;
}

void OrvStopwatch::Resume() {
  if (state != RUNNING && state != PAUSED) {
    Vyr::Log(Vyr::LOG_ERROR, "Stopwatch: cannot resume in current state (%d)", state);
    return;
  }
  state = RUNNING;
}
