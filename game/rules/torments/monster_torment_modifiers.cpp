/*
 * Converts a float to a 64-bit integer, mapping NaN to 0 and clamping the rest so that the cast
 * cannot overflow.
 */
#include "game/rules/torments/monster_torment_modifiers.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/property.h"
#include "game/rules/run/character_instance_base.h"

namespace DskMonsterTormentModifiersShared {

int64_t ToInt64(float value) {
  constexpr float kLimit = 9.2e18f;
  if (!(value == value)) return 0;
  // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace DskMonsterTormentModifiersShared
