/*
 * Builds, repairs and carries out a swap kept as two items: the deck card at 0 and the class it
 * becomes at 1. GenerateItems picks the card first, because the rarity of its class sets the floor
 * for the class drawn next. Refresh keeps the pair while the card is still in the deck, and
 * Execute replaces the card through an add and a remove event.
 */
#include "game/rules/artifacts/give_honor.h"

#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/artifacts/location_deck_edit_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/add_card_event.h"
#include "game/rules/run/card_pool.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/remove_card_event.h"

namespace DskLocationActions {

VYR_CLASS(GiveHonor, DskLocationActionType)

using namespace LocationDeckEditActionsShared;

DskCardInstance* GiveHonor::PickDeckCard(DskLocationGenerationContext& context) {
  const std::vector<DskCardInstance*> cards = NotOffered(GetDeckCards(context.hero), context);
  // Also guards the modulo below, which is undefined for a size of zero.
  if (cards.empty()) return nullptr;
  return cards[context.random.Next() % cards.size()];
}

DskCardClass* GiveHonor::PickTransformClass(DskLocationGenerationContext& context, const DskCardClass* card) {
  if (!card) return nullptr;
  std::vector<DskCardClass*> picks;
  // Two classes are requested because one may be the card's own. For a card of class A, picks of A
  // and B give B, while A alone gives null.
  DskCardPool::PickWeightedCards(GetCardClassCandidates(context), FloorWeights(context.hero, RarityRank(card->rarity)),
                                 2, context.random, picks);
  for (DskCardClass* pick : picks)
    if (pick != card) return pick;
  return nullptr;
}

DskLocationItemList GiveHonor::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationItemList items(2, DskLocationOptionObject{nullptr, true, true});
  DskCardInstance* card = PickDeckCard(context);
  if (!card) return items;
  DskCardClass* target = PickTransformClass(context, card->GetCardClass());
  if (!target) return items;
  // Reached only with both halves found, so an offer is either complete or has two empty entries.
  items[0].object = card;
  items[1].object = target;
  context.offeredCardClasses.insert(target);
  return items;
}

bool GiveHonor::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return items.size() >= 2 && ItemAs<DskCardClass>(items, 1) && ItemAs<DskCardInstance>(items, 0);
}

void GiveHonor::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  // A restored list may be short.
  while (items.size() < 2) items.push_back({nullptr, true, true});
  DskCardClass* target = ItemAs<DskCardClass>(items, 1);
  if (HasCard(context.hero, ItemAs<DskCardInstance>(items, 0))) {
    // The context has to learn of a kept class as well, since GenerateItems did not run for this
    // offer on this pass.
    if (target) context.offeredCardClasses.insert(target);
    return;
  }
  if (DskCardInstance* card = PickDeckCard(context)) {
    items[0].object = card;
    if (target) context.offeredCardClasses.insert(target);
    return;
  }
  // With no card left to give, the class is dropped too, which makes IsAvailable refuse the offer.
  items[0].object = nullptr;
  items[1].object = nullptr;
}

bool GiveHonor::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                        IDskLocationScreen*) {
  DskCardClass* target = ItemAs<DskCardClass>(items, 1);
  if (!target || !hero) return Vyr::Fail("GiveHonor::Execute -> no card to add");
  // Held here: the entry names the class once the card is gone.
  Vyr::StrongRef<DskCardInstance> card(ItemAs<DskCardInstance>(items, 0));
  if (!card) return Vyr::Fail("GiveHonor::Execute -> no card to remove");
  Vyr::StrongRef<DskCardClass> removed(card->GetCardClass());
  hero->PushRunEvent(new DskAddCardEvent(target, hero->GenerateCardInstanceId(), false));
  // The entry lets go of the card here, yet its id is still needed for the remove event, which
  // reads it through the local reference.
  items[0].object = removed.Get();
  hero->PushRunEvent(new DskRemoveCardEvent(card->GetInstanceId(), DskRemoveCardEvent::REMOVE));
  NoticeAdded(target);
  NoticeRemoved(removed.Get());
  ReportCard(target, IDskLocationAnalytics::CARD_ADDED);
  ReportCard(removed.Get(), IDskLocationAnalytics::CARD_REMOVED);
  return true;
}

}  // namespace DskLocationActions
