/*
 * Draws a low-rarity card class with the offer and later puts a new card of that class in the
 * deck. The draw happens once, in GenerateItems, so the class in entry 0 is the one Execute adds.
 * Execute finishes the action itself, without a window or a Finalize step.
 */
#include "game/rules/artifacts/search_corpses.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/artifacts/location_deck_edit_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(SearchCorpses, DskLocationActionType)

using namespace LocationDeckEditActionsShared;

namespace {

// A new card of the class in the deck, noticed and reported as chosen.
void AddCard(DskCharacterInstanceBase* hero, DskCardClass* cls) {
  // A newly generated instance id makes this a separate card even if the deck already holds the
  // class. The last argument is the quiet flag, false here, unlike in the starting-deck
  // operations.
  hero->PushRunEvent(new DskAddCardEvent(cls, hero->GenerateCardInstanceId(), false));
  NoticeAdded(cls);
  ReportCard(cls, IDskLocationAnalytics::CARD_ADDED);
}

}  // namespace

std::vector<DskCardClass*> SearchCorpses::GetCardCandidates(const DskLocationGenerationContext& context) {
  std::vector<DskCardClass*> candidates = GetCardClassCandidates(context);
  // Filters the shared candidate list down afterwards, so a class of rarity 2 is dropped while 0
  // and 1 stay.
  std::erase_if(candidates, [](const DskCardClass* cls) { return cls->rarity != 0 && cls->rarity != 1; });
  return candidates;
}

DskLocationItemList SearchCorpses::GenerateItems(DskLocationGenerationContext& context) {
  std::vector<DskCardClass*> picks;
  DskCardPool::PickWeightedCards(GetCardCandidates(context), FloorWeights(context.hero, 1), 1, context.random, picks);
  // With nothing drawn the list still has one entry, but its object is null, so IsAvailable
  // returns false.
  if (picks.empty()) return {Unshown(nullptr)};
  // Marks the class as offered in the generation context, which GetCardClassCandidates is given
  // when candidates are collected.
  context.offeredCardClasses.insert(picks[0]);
  return {{Vyr::StrongRef<Vyr::Object>(picks[0]), true, true}};
}

bool SearchCorpses::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return ItemAs<DskCardClass>(items, 0) != nullptr;
}

bool SearchCorpses::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                            IDskLocationScreen*) {
  DskCardClass* cls = ItemAs<DskCardClass>(items, 0);
  if (!cls || !hero) return Vyr::Fail("SearchCorpses::Execute -> no card");
  AddCard(hero, cls);
  return true;
}

}  // namespace DskLocationActions
