#pragma once
// What the spiders' board objects share: the alpha byte of a fade value.
#include <cstdint>

namespace EmwSpiderObjectsShared {

// The alpha byte of a fade value: its integer part, low eight bits.
uint32_t Alpha(float value);

}  // namespace EmwSpiderObjectsShared
