/*
 * Takes back recorded cost changes card by card in the first execution outside a turn start, then
 * empties the list and zeroes the counter, which makes ShouldBeRemoved true.
 */
#include "game/rules/influences/frozen_revert_invisible_influence.h"

#include "engine/core/log_sink.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_support.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskFrozenRevertInvisibleInfluence, DskInfluenceInstanceBase)

bool DskFrozenRevertInvisibleInfluence::ShouldBeRemoved(DskDungeon* arena) {
  return GetCounter() == 0 || DskInfluenceInstanceBase::ShouldBeRemoved(arena);
}

void DskFrozenRevertInvisibleInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  // Made during a turn start; the cards stay frozen for that heroes' turn.
  if (execution.phase == PHASE_TURN_START) return;
  DskCharacterDungeonComponent* piles = PilesOf(FindHero(ArenaOf(execution.controller), GetLinkedCharacterId()));
  for (const Change& change : changes_) {
    DskCardInstance* card = piles ? piles->FindCardInstance(change.cardId) : nullptr;
    // Without the hero's piles each change ends here, and it is dropped with the list below.
    if (!card) {
      Vyr::Log(Vyr::LOG_WARNING,
               "DskFrozenRevertInvisibleInfluence -> Card was modified but wasn't found when modification should be "
               "reversed");
      continue;
    }
    // Subtracts the delta instead of restoring an old cost, so changes made in between survive: a
    // card raised from 2 to 4 and then to 5 goes back to 3.
    DskInfluenceSupport::SetCost(card, DskInfluenceSupport::GetCost(card) - change.delta);
  }
  changes_.clear();
  SetCounter(0);
}
