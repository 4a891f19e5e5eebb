/*
 * Supplies the block of the hero in the monster's sector as the number the base operand checks.
 */
#include "game/rules/monsters/hero_block_operand.h"

#include "game/rules/board/character_dungeon_component.h"

VYR_CLASS(DskHeroBlockOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroBlockOperand)

bool DskHeroBlockOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = DskParamCheckOperand::HeroInSector(dungeon, monster);
  // Without a hero there is no measurement, and value stays unwritten.
  if (!hero) return false;
  value = hero->block;
  return true;
}

Vyr::Point2D<int32_t> DskHeroBlockOperand::GetValueRange() { return {0, 65000}; }
