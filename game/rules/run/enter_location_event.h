#pragma once
// Run event: the hero entered a place: the lobby, the dungeon, the prize selection, a location screen,
// matchmaking or the character change.
#include <cstdint>

#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskEnterLocationEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskEnterLocationEvent, TYPE_ENTER_LOCATION)
  enum Place : uint8_t { LOBBY = 0, DUNGEON = 1, PRIZE_SELECT = 2, LOCATION_SCREEN = 3, MATCHMAKING = 4, CHARACTER_CHANGE = 5 };
  DskEnterLocationEvent() = default;
  explicit DskEnterLocationEvent(uint8_t place_) : place(place_) {}
  uint8_t place = LOBBY;
};
