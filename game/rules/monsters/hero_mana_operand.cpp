/*
 * Reports the raw mana of the hero found by HeroInSector, not clamped to the declared range of 0
 * to 65000; with no hero it returns false and leaves value untouched.
 */
#include "game/rules/monsters/hero_mana_operand.h"

#include "game/rules/board/character_dungeon_component.h"

VYR_CLASS(DskHeroManaOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroManaOperand)

bool DskHeroManaOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = DskParamCheckOperand::HeroInSector(dungeon, monster);
  if (!hero) return false;
  value = hero->mana;
  return true;
}

Vyr::Point2D<int32_t> DskHeroManaOperand::GetValueRange() { return {0, 65000}; }
