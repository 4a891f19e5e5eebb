/*
 * After a location is used, goes through the columns and uses up those whose remaining uses still
 * equal their usable options.
 */
#include "game/rules/torments/can_use_one_location_torment_modifier.h"

#include <cstdint>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/torments/torment_modifiers.h"

using namespace DskTormentModifiersShared;

VYR_CLASS(DskCanUseOneLocationTormentModifier, DskTormentModifier, IDskModifyLocationsAfterLocationUsed)
VYR_BUILDABLE_FROM_STREAMS(DskCanUseOneLocationTormentModifier)

void DskCanUseOneLocationTormentModifier::ModifyLocationsAfterLocationUsed(
    DskTormentInstance*, DskCharacterInstanceBase*, const std::vector<IDskLocationColumn*>& columns,
    IDskLocationOption*) {
  for (IDskLocationColumn* column : columns) {
    if (!column) continue;
    const int32_t remaining = column->GetRemainingUses();
    // Three uses left with three usable options closes the column; two uses left with three
    // options, or none left at all, leaves it alone.
    if (remaining <= 0 || remaining != column->GetUsableOptionCount()) continue;
    // The limit was read before the loop, so marking options cannot shorten it.
    for (int32_t i = 0; i < remaining; ++i) column->MarkOptionUsed(nullptr);
  }
}
