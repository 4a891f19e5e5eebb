#pragma once
// Run event: one parameter of a card of the hero's deck changed by an amount.
#include <cstdint>

#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskCardParamEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskCardParamEvent, TYPE_CARD_PARAM)
  static constexpr uint8_t kMaxParam = 8;
  uint16_t instanceId = 0;
  int16_t change = 0;
  uint8_t param = 0;
};
