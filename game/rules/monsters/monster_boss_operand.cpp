/*
 * Answers a monster condition with 1 for a boss and 0 for other monsters, and reports failure when
 * there is no monster.
 */
#include "game/rules/monsters/monster_boss_operand.h"

#include "game/rules/monsters/monster_obj.h"

VYR_CLASS(DskMonsterBossOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterBossOperand)

bool DskMonsterBossOperand::GetMeasuredValue(EmwDungeonBase*, DskMonsterObj* monster, int32_t& value) {
  if (!monster) return false;
  value = monster->IsBoss() ? 1 : 0;
  return true;
}

Vyr::Point2D<int32_t> DskMonsterBossOperand::GetValueRange() { return {0, 1}; }
