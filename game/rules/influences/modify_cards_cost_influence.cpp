/*
 * Adds the counter once to the cost of the hero's chosen cards and takes it back when the
 * subclass's condition ends. The subclass supplies the card test and the condition, and sets
 * refresh_ when cards may be due; raised_ links the two halves of Tick. Costs change only where
 * the hero is authoritative.
 */
#include "game/rules/influences/modify_cards_cost_influence.h"

#include <vector>

#include "engine/core/log_fail.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

namespace {
// Every card of the six piles, in pile order and card order.
std::vector<DskCardInstance*> AllCards(DskCharacterDungeonComponent* piles) {
  std::vector<DskCardInstance*> cards;
  for (uint8_t pile = 0; pile < DskCharacterDungeonComponent::kPileCount; ++pile)
    for (DskCardInstance* card : piles->Pile(pile)) cards.push_back(card);
  return cards;
}
}  // namespace

VYR_CLASS(DskModifyCardsCostInfluence, DskInfluenceInstanceBase)

void DskModifyCardsCostInfluence::Tick(IDskRunningBattle* controller) {
  DskInfluenceInstanceBase::Tick(controller);
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  DskCharacterObj* hero = FindHero(arena, GetLinkedCharacterId());
  if (!hero || !hero->authoritative) return;
  DskCharacterDungeonComponent* piles = PilesOf(hero);
  if (!piles) {
    return Vyr::Fail<void>("DskArcaneStuporInfluence -> no local dungeon component");
  }
  const bool active = IsActiveFor(arena, piles);
  const int32_t raise = int16_t(GetCounter());
  if (refresh_ && active) {
    for (DskCardInstance* card : AllCards(piles)) {
      // Ids already in raised_ are skipped, so a cost 3 card with a raise of 2 stays at 5 on later
      // refreshes.
      if (!IsAffectedCard(card) || raised_.count(card->GetInstanceId())) continue;
      SetCost(card, GetCost(card) + raise);
      raised_.insert(card->GetInstanceId());
    }
  }
  // Cleared even while inactive, so a condition that starts later needs refresh_ set again.
  refresh_ = false;
  if (active) return;
  // Walks a copy because the loop erases from raised_.
  for (uint16_t id : std::set<uint16_t>(raised_)) {
    DskCardInstance* card = piles->FindCardInstance(id);
    if (!card) {
      raised_.erase(id);
    } else if (GetCost(card) >= raise) {
      // Cost 5 minus 2 gives 3; a card now costing less than the raise keeps its id and is tried
      // again next tick.
      SetCost(card, GetCost(card) - raise);
      raised_.erase(id);
    }
  }
}
