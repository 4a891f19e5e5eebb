#pragma once
// Run event: a text marker in the hero's run log.
#include <string>
#include <utility>

#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskMarkerRunEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskMarkerRunEvent, TYPE_MARKER)
  DskMarkerRunEvent() = default;
  explicit DskMarkerRunEvent(std::string text_) : text(std::move(text_)) {}
  std::string text;
};
