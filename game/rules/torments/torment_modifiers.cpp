/*
 * Gives torment modifiers a strict version check, the name by which actions are matched, and the
 * step from screen columns to the locations behind them.
 */
#include "game/rules/torments/torment_modifiers.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/stream_serializator.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_max_block_controller.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class_instance.h"
#include "game/rules/run/location_screen.h"

namespace DskTormentModifiersShared {

bool SerializeVersionOne(Vyr::ObjectSerializator* s) {
  uint8_t version = 1;
  // Only 1 passes: both 0 and 2 fail, with no allowance for older records.
  return DskRecord::SerializeVersion(s, 1, version) && version == 1;
}

std::string ActionName(const DskLocationActionInstance* action) {
  // A null instance and an instance without its action both give the empty name, which callers can
  // test instead of checking pointers.
  return action && action->action ? action->action->GetName() : std::string();
}

std::vector<DskLocationClassInstance*> ColumnLocations(const std::vector<IDskLocationColumn*>& columns) {
  std::vector<DskLocationClassInstance*> locations;
  // Null columns and columns without a location are left out, so positions in the result need not
  // match column positions.
  for (IDskLocationColumn* column : columns)
    if (column && column->GetLocation()) locations.push_back(column->GetLocation());
  return locations;
}

}  // namespace DskTormentModifiersShared
