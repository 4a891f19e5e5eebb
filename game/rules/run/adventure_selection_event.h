#pragma once
// Run event: the hero chose an action at an adventure location.
#include <string>

#include "game/rules/run/location_class.h"
#include "game/rules/run/run_event.h"
#include "game/rules/run/run_events.h"

class DskAdventureSelectionEvent : public DskRunEvent {
  DSK_RUN_EVENT_KIND(DskAdventureSelectionEvent, TYPE_ADVENTURE_SELECTION)
  Vyr::StrongRef<DskLocationClass> locationClass;
  std::string chosenAction;
};
