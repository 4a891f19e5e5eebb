/*
 * Checks record versions leniently: anything up to the current one is accepted.
 */
#include "game/rules/torments/pickup_torment_modifiers.h"

#include <cstdint>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_instance_base.h"

namespace DskPickupTormentModifiersShared {

bool SerializeVersion(Vyr::ObjectSerializator* s, uint8_t current) {
  uint8_t version = current;
  // With current at 2, versions 1 and 2 pass and 3 fails.
  return DskRecord::SerializeVersion(s, current, version) && version <= current;
}

}  // namespace DskPickupTormentModifiersShared
