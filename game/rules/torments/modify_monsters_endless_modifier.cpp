/*
 * Swaps in another formula for the change and inherits everything else, from the choice of
 * monsters to the final clamping. Block does not go through ComputeChange, so it is not scaled by
 * floors.
 */
#include "game/rules/torments/modify_monsters_endless_modifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/torments/monster_torment_modifiers.h"

using namespace DskMonsterTormentModifiersShared;

VYR_CLASS(DskModifyMonstersEndlessModifier, DskModifyMonstersModifier)
VYR_BUILDABLE_FROM_STREAMS(DskModifyMonstersEndlessModifier)

int32_t DskModifyMonstersEndlessModifier::ComputeChange(int32_t baseValue, DskCharacterInstanceBase* hero,
                                                        int32_t percent) {
  // Floor 15 counts as 3; a base of 40 at 10 percent then gives 1200 / 100 = 12. Up to the final
  // floor, or without a hero, the product is 0 and only the absolute change and the range decide.
  const int64_t floors = hero ? std::max<int64_t>(int64_t(hero->GetCharParam(CP_FLOOR)) - kFinalFloor, 0) : 0;
  int64_t product = 0;
  // On overflow the product saturates towards the sign it would have had.
  if (__builtin_mul_overflow(int64_t(baseValue) * floors, int64_t(percent), &product))
    product = (baseValue < 0) != (percent < 0) ? std::numeric_limits<int64_t>::min()
                                                : std::numeric_limits<int64_t>::max();
  return FinishChange(ToInt64(std::ceil(static_cast<float>(product) / 100.0f)));
}
