/*
 * Clamping helpers for damage amounts, whose results stop at a limit instead of wrapping.
 */
#include "game/rules/influences/self_damage_influences.h"

#include <algorithm>
#include <cstdint>

namespace DskSelfDamageInfluencesShared {

int32_t AddSaturated(int32_t value, int64_t amount) {
  // Adding in 64 bits first lets INT32_MAX plus 1 stop at INT32_MAX.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t(value) + amount, INT32_MIN, INT32_MAX));
}

int64_t To16Bits(int64_t value) { return std::clamp<int64_t>(value, 0, 32767); }

}  // namespace DskSelfDamageInfluencesShared
