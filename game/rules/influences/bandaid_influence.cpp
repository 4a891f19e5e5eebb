/*
 * Looks up the linked hero by character id and hands the counter over as a direct heal.
 */
#include "game/rules/influences/bandaid_influence.h"

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskBandaidInfluence, DskInfluenceInstanceBase, IOnVictoryInfluence)

bool DskBandaidInfluence::ShouldBeRemoved(DskDungeon* arena) {
  // The counter is both the heal amount and the lifetime: at 0 or less there is nothing left to
  // heal.
  return GetCounter() <= 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskBandaidInfluence::Heal(DskDungeon* arena) {
  DskCharacterObj* owner = FindHero(arena, GetLinkedCharacterId());
  if (!IsLiving(owner)) return;
  DskCharacterDungeonComponent* piles = PilesOf(owner);
  if (!piles) {
    return Vyr::Fail<void>("DskBandaidInfluence::Heal -> missing character component");
  }
  // A hero at 0 hit points is not brought back by this heal.
  if (piles->hitPoints <= 0) return;
  HealDirectly(piles, GetCounter());
}
