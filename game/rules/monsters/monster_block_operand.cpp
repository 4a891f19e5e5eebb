/*
 * Measures a monster's current block for a parameter check; without a monster it reports failure
 * and leaves the value as it was.
 */
#include "game/rules/monsters/monster_block_operand.h"

#include "game/rules/monsters/monster_obj.h"

VYR_CLASS(DskMonsterBlockOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterBlockOperand)

bool DskMonsterBlockOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  if (!monster) return false;
  value = monster->block;
  return true;
}

Vyr::Point2D<int32_t> DskMonsterBlockOperand::GetValueRange() { return {0, 1000000000}; }
