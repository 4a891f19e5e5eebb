/*
 * Feeds a parameter check with the monster's current strength and the range 0 to 1000000000; with
 * no monster it returns false and leaves `value` untouched.
 */
#include "game/rules/monsters/monster_strength_operand.h"

#include "game/rules/monsters/monster_obj.h"

VYR_CLASS(DskMonsterStrengthOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterStrengthOperand)

bool DskMonsterStrengthOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  if (!monster) return false;
  value = monster->strength;
  return true;
}

Vyr::Point2D<int32_t> DskMonsterStrengthOperand::GetValueRange() { return {0, 1000000000}; }
