/*
 * Supplies the current hit points of the hero in the monster's sector as the number to check.
 */
#include "game/rules/monsters/hero_hp_operand.h"

#include "game/rules/board/character_dungeon_component.h"

VYR_CLASS(DskHeroHPOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroHPOperand)

bool DskHeroHPOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = DskParamCheckOperand::HeroInSector(dungeon, monster);
  // False means nothing was measured; value is then left as it was.
  if (!hero) return false;
  value = hero->hitPoints;
  return true;
}

Vyr::Point2D<int32_t> DskHeroHPOperand::GetValueRange() { return {0, 65000}; }
