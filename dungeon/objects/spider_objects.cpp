/*
 * Makes alpha bytes by masking, not clamping: 255.9 gives 255, but 256 gives 0.
 */
#include "dungeon/objects/spider_objects.h"

#include <cstdint>

namespace EmwSpiderObjectsShared {

uint32_t Alpha(float value) { return static_cast<uint32_t>(static_cast<int32_t>(value)) & 0xFFu; }

}  // namespace EmwSpiderObjectsShared
