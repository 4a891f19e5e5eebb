#pragma once
// Run event: a hero parameter changed by an amount, shown or not, at the run's start or later.
#include <cstdint>

#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskCharParamEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskCharParamEvent, TYPE_CHAR_PARAM)
  static constexpr uint8_t kMaxParam = 4;
  DskCharParamEvent() = default;
  DskCharParamEvent(uint8_t param_, int32_t change_, bool shown_, bool starting_)
      : param(param_), change(change_), shown(shown_), starting(starting_) {}
  uint8_t param = 1;
  int32_t change = 0;
  bool shown = false;
  bool starting = false;
};
