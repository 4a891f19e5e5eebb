#pragma once
// What the torment modifiers acting once, when the hero takes the torment, share: their record's
// version.
#include <cstdint>

#include "engine/core/object.h"

namespace DskPickupTormentModifiersShared {

// Both versions hold the same fields.
bool SerializeVersion(Vyr::ObjectSerializator* s, uint8_t current);

}  // namespace DskPickupTormentModifiersShared
