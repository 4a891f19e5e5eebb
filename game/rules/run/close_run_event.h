#pragma once
// Run event: the run ended with a win, a death or a retirement.
#include <cstdint>

#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskCloseRunEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskCloseRunEvent, TYPE_CLOSE_RUN)
  enum Outcome : uint8_t { WIN = 0, DEATH = 1, RETIRE = 2 };
  DskCloseRunEvent() = default;
  explicit DskCloseRunEvent(uint8_t outcome_) : outcome(outcome_) {}
  uint8_t outcome = WIN;
};
