/*
 * Measures the health of the hero found by HeroInSector as a percentage; with no hero it returns
 * false and leaves value untouched, so the result must be checked before value is used.
 */
#include "game/rules/monsters/hero_hp_perc_operand.h"

#include "game/rules/board/character_dungeon_component.h"

VYR_CLASS(DskHeroHPPercOperand, DskParamCheckOperand)
VYR_BUILDABLE_FROM_STREAMS(DskHeroHPPercOperand)

bool DskHeroHPPercOperand::GetMeasuredValue(EmwDungeonBase* dungeon, DskMonsterObj* monster, int32_t& value) {
  DskCharacterDungeonComponent* hero = DskParamCheckOperand::HeroInSector(dungeon, monster);
  if (!hero) return false;
  value = Percent(hero->hitPoints, hero->maxHitPoints);
  return true;
}

Vyr::Point2D<int32_t> DskHeroHPPercOperand::GetValueRange() { return {0, 100}; }
