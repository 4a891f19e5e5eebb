#pragma once
// What the adventure location classes share: the factory of an empty object for their registrations.
#include "engine/core/ref_obj.h"
#include "game/rules/run/location_action_type.h"

namespace DskLocationsShared {

template <class T>
Vyr::RefObj* NewEmpty() {
  return new T;
}

}  // namespace DskLocationsShared
