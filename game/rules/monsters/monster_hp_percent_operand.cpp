/*
 * Measures the monster's current HP as a percentage of its maximum, for comparison within 0 to
 * 100.
 */
#include "game/rules/monsters/monster_hp_percent_operand.h"

#include "game/rules/monsters/monster_obj.h"

VYR_CLASS(DskMonsterHPPercentOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterHPPercentOperand)

bool DskMonsterHPPercentOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  // Without a monster there is no measurement, and value stays untouched.
  if (!monster) return false;
  value = Percent(monster->hitPoints, monster->maxHitPoints);
  return true;
}

Vyr::Point2D<int32_t> DskMonsterHPPercentOperand::GetValueRange() { return {0, 100}; }
