/*
 * Retests the linked hero's HP on every tick, after the base has ticked, and lights the influence
 * to match.
 */
#include "game/rules/influences/on_hp_below_threshold_influence.h"

#include <cmath>

#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/influences/health_damage_influences.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;
using namespace DskHealthDamageInfluencesShared;

VYR_CLASS(DskOnHPBelowThresholdInfluence, DskInfluenceInstanceBase)

bool DskOnHPBelowThresholdInfluence::IsBelowThreshold(DskDungeon* arena) {
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(arena, GetLinkedCharacterId()));
  if (!piles) return false;
  // With 75 maximum HP and a threshold of 0.5 the limit is floor(37.5) = 37: 36 HP is below it, 37
  // is not.
  return double(piles->hitPoints) < std::floor(double(piles->maxHitPoints) * GetParamFloat(kHPPercentage, 0.5f));
}

void DskOnHPBelowThresholdInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  SetActive(IsBelowThreshold(ArenaOf(controller)));
}
