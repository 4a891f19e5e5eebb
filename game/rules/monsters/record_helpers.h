#pragma once
// What the records of the game's data classes share (monster behaviours,
// torments, locations).
#include <cstdint>

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"

// A version byte that must be `version`: written as it, and a read of any other value fails.
inline bool DskSerializeExactVersion(Vyr::ObjectSerializator* s, uint8_t version) {
  uint8_t stored = 0;
  return DskRecord::SerializeVersion(s, version, stored) && stored == version;
}
