/*
 * Handles the common start of a behaviour's record and decides whether a location passes a price
 * behaviour's owner filter.
 */
#include "game/rules/artifacts/location_behaviours.h"

#include <cstdint>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/location_class_instance.h"

namespace DskLocationBehavioursShared {

bool SerializeHead(DskArtifactBehaviour& behaviour, Vyr::ObjectSerializator* s, uint8_t current, uint8_t& stored) {
  stored = current;
  // The qualified call runs the base class version; a virtual call would come back into the
  // derived Serialize that called this.
  return behaviour.DskArtifactBehaviour::Serialize(s) && DskRecord::SerializeVersion(s, current, stored);
}

}  // namespace DskLocationBehavioursShared

// ---- owner filter ----

namespace DskLocationOwner {

bool Passes(uint8_t owner, const DskLocationClassInstance* location) {
  // With owner 1 a null location fails; with any other value the location is not looked at.
  return owner != kLocal || (location && DskIsLocalHero(location->owner.Get()));
}

}  // namespace DskLocationOwner
