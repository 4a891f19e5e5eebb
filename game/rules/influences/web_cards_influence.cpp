/*
 * Webs randomly chosen cards from a hero's hand, draw and discard piles at the turn start. The
 * counter says how many; clearing it afterwards is what lets ShouldBeRemoved end the influence
 * once the presentation timer has run out.
 */
#include "game/rules/influences/web_cards_influence.h"

#include <algorithm>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskWebCardsInfluence, DskInfluenceInstanceBase)

bool DskWebCardsInfluence::ShouldBeRemoved(DskDungeon* arena) {
  if (DskInfluenceInstanceBase::ShouldBeRemoved(arena)) return true;
  // The counter is already 0 while the show still plays, so the timer check keeps the influence
  // until the show is over.
  return GetCounter() < 1 && presentationTimer_.IsDone();
}

void DskWebCardsInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  lastPhase_ = execution.phase;
  presentationTimer_.Set(0.0f);
  if (execution.phase != PHASE_TURN_START) return;
  DskDungeon* arena = ArenaOf(execution.controller);
  TriggerOwnerEffects(arena);
  NotifyUsed();
  presentationTimer_.Set(kPresentationTime);
  // The effects and the notice above run either way; picking cards and clearing the counter are
  // left to local execution.
  if (!IsExecutedLocally()) return;
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(arena, GetLinkedCharacterId()));
  if (!piles) return;
  std::vector<DskCardInstance*> candidates;
  for (uint8_t pile : {uint8_t(PILE_HAND), uint8_t(PILE_DRAW), uint8_t(PILE_DISCARD)})
    for (DskCardInstance* card : piles->Pile(pile))
      if (!card->Params().webbed) candidates.push_back(card);
  const size_t wanted = static_cast<size_t>(std::max(0, GetCounter()));
  // Counter 3 with 10 candidates webs 3 random ones; with 2 candidates both are webbed and no
  // shuffle is needed.
  if (candidates.size() > wanted) {
    Vyr::Shuffle(Vyr::SharedRandomEngine(), candidates.begin(), candidates.end());
    candidates.resize(wanted);
  }
  for (DskCardInstance* card : candidates) card->Params().webbed = true;
  // Cleared even when too few cards were found, so no remainder waits for another turn.
  SetCounter(0);
}
