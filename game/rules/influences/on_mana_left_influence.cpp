/*
 * Calls OnManaLeft at the end of the heroes' turn if the hero still has at least 1 mana.
 */
#include "game/rules/influences/on_mana_left_influence.h"

#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskOnManaLeftInfluence, DskInfluenceInstanceBase)

void DskOnManaLeftInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Cleared before the phase test, so that each early return leaves no presentation time over from
  // a previous execution.
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_HEROES_TURN_END) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles || piles->mana < 1) return;
  OnManaLeft(arena, hero, piles->mana);
  presentationTimer_.Set(kPresentationTime);
}
