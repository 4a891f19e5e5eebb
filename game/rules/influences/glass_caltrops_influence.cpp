/*
 * Hands the linked hero's current block to the base class as the damage total and queues its loss.
 */
#include "game/rules/influences/glass_caltrops_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskGlassCaltropsInfluence, DskSplitDamageInfluence)

int16_t DskGlassCaltropsInfluence::GetTotalDamage(DskDungeon* arena) {
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles) return 0;
  const int16_t block = piles->block;
  // No block splits nothing; a negative block must not wrap into a huge total.
  if (block < 1) return 0;
  // The loss is queued inside the getter, so a call has a price: 7 block queues -7 and returns 7.
  QueueBlock(hero, -block, true);
  return block;
}
