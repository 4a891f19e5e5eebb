#pragma once
// What the torment modifiers that make monsters stronger share: the final floor of a standard run and
// the rounding of a scaled value.
#include <cstdint>

namespace DskMonsterTormentModifiersShared {

constexpr int32_t kFinalFloor = 12;

// A float rounded to an integer, held to the 64-bit range first.
int64_t ToInt64(float value);

}  // namespace DskMonsterTormentModifiersShared
