#pragma once
// Location classes made in a test from a list of actions: id, action type and cost.
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"

struct OfferedAction {
  const char* utfId;
  const char* type;
  int16_t cost;
};

// A new location class (the caller takes it) whose actions are named after their ids.
inline DskLocationClass* NewLocationWithActions(const std::string& name, const std::vector<OfferedAction>& actions) {
  auto* location = new DskLocationClass(name);
  for (const OfferedAction& entry : actions) {
    auto* action = new DskLocationAction(entry.utfId);
    action->utfId = entry.utfId;
    action->cost = entry.cost;
    action->SetActionType(entry.type);
    location->InsertObject(action, DskLocationClass::ACTIONS, 1);
  }
  return location;
}
