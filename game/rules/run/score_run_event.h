#pragma once
// Run event: points the run scored, of one score type.
#include <cstdint>

#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskScoreRunEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskScoreRunEvent, TYPE_SCORE)
  DskScoreRunEvent() = default;
  // The points follow from the type's table entry.
  explicit DskScoreRunEvent(uint32_t type);
  uint32_t scoreType = 0;
  int32_t points = 0;
};
