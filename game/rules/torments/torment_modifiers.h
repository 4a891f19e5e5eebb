#pragma once
// What the torment modifiers acting at the battle start, on the location screens and on the bosses of
// a floor share: their record's version and the walks over the offered actions.
#include <string>
#include <vector>

#include "game/rules/run/location_class_instance.h"
#include "game/rules/run/run_hooks.h"

namespace DskTormentModifiersShared {

// The version byte of a version-1 record; any other read version fails.
bool SerializeVersionOne(Vyr::ObjectSerializator* s);

// The object name of the offered action, which the run log records for each use; empty without one.
std::string ActionName(const DskLocationActionInstance* action);

// visit(action instance) for every action instance of every offered location.
template <class Visit>
void ForEachOfferedAction(const std::vector<DskLocationClassInstance*>& locations, Visit&& visit) {
  for (DskLocationClassInstance* location : locations)
    if (location)
      for (const auto& action : location->actions)
        if (action) visit(*action);
}

// The location instances of the screen's columns, in screen order.
std::vector<DskLocationClassInstance*> ColumnLocations(const std::vector<IDskLocationColumn*>& columns);

}  // namespace DskTormentModifiersShared
