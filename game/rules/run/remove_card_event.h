#pragma once
// Run event: a card left the hero's deck, removed, upgraded, through a companion's level-up, a starting
// deck change or otherwise.
#include <cstdint>
#include <string>

#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskRemoveCardEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskRemoveCardEvent, TYPE_REMOVE_CARD)
  enum Reason : uint8_t { REMOVE = 0, UPGRADE = 1, OTHER = 2, COMPANION_LEVEL_UP = 3, STARTING_DECK = 4 };
  DskRemoveCardEvent() = default;
  DskRemoveCardEvent(uint16_t id, uint8_t reason_) : instanceId(id), reason(reason_) {}
  uint16_t instanceId = 0;
  uint8_t reason = REMOVE;
  // Noted when applied; not stored.
  std::string removedCardName;
};
