/*
 * Offers a few cards of the hero's deck and removes the one picked. GenerateItems takes its cards
 * from ChooseCards, and Refresh later repairs that list in place; both top it up through FillUp.
 * Execute only opens the window on the offered cards still in the deck, and the removal happens in
 * Finalize once the answer arrives. The items point at card instances, so membership in the deck
 * is checked again whenever they are used for a window or refreshed.
 */
#include "game/rules/artifacts/stash.h"

#include <algorithm>
#include <set>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/artifacts/location_deck_edit_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(Stash, DskLocationActionType)

using namespace LocationDeckEditActionsShared;

void Stash::FillUp(const std::vector<DskCardInstance*>& candidates, std::vector<DskCardInstance*>& chosen, size_t count,
                   Vyr::RandomEngine& engine) {
  // Works on a copy, so the caller's candidates keep their order. Cards are compared by instance,
  // so a second copy of a chosen class can still be added.
  std::vector<DskCardInstance*> rest = candidates;
  std::erase_if(rest, [&](const DskCardInstance* card) {
    return std::find(chosen.begin(), chosen.end(), card) != chosen.end();
  });
  Vyr::Shuffle(engine, rest.begin(), rest.end());
  for (size_t i = 0; i < rest.size() && i < count; ++i) chosen.push_back(rest[i]);
}

std::vector<DskCardInstance*> Stash::ChooseCards(DskLocationGenerationContext& context) {
  const std::vector<DskCardInstance*> deck = NotOffered(GetDeckCards(context.hero), context);
  std::vector<DskCardInstance*> chosen;
  std::set<const DskCardClass*> classes;
  // insert reports whether the class is new, so only the first instance of each class is taken.
  // Five copies of one card and one of another give two entries, and FillUp then adds one of the
  // four spare copies.
  for (DskCardInstance* card : deck)
    if (classes.insert(card->GetCardClass()).second) chosen.push_back(card);
  if (chosen.size() > kOffered) {
    // Shuffling before the cut gives classes late in the deck the same chance as early ones.
    Vyr::Shuffle(context.random, chosen.begin(), chosen.end());
    chosen.resize(kOffered);
  } else if (chosen.size() < kOffered) {
    FillUp(deck, chosen, kOffered - chosen.size(), context.random);
  }
  return chosen;
}

DskCardWindowRequest Stash::CardWindow(DskCharacterInstanceBase* hero, const DskLocationItemList& items) {
  std::vector<DskCardInstance*> offered;
  for (size_t i = 0; i < items.size(); ++i)
    if (DskCardInstance* card = ItemAs<DskCardInstance>(items, i); HasCard(hero, card)) offered.push_back(card);
  return {kSettingsFile, offered, 1};
}

DskLocationItemList Stash::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationItemList items;
  for (DskCardInstance* card : ChooseCards(context)) items.push_back(Unshown(card));
  return items;
}

bool Stash::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  for (size_t i = 0; i < items.size(); ++i)
    if (ItemAs<DskCardInstance>(items, i)) return true;
  return false;
}

void Stash::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  // HasCard is asked first, so the instance id is read only from a card it has accepted.
  std::erase_if(items, [&](const DskLocationOptionObject& item) {
    auto* card = Vyr::Cast<DskCardInstance>(item.object.Get());
    return !HasCard(context.hero, card) || context.offeredCards.count(card->GetInstanceId()) != 0;
  });
  // This also keeps the unsigned subtraction kOffered - before from wrapping round.
  if (items.size() >= kOffered) return;
  // The remaining cards go in as already chosen, so FillUp cannot offer them twice. With two left,
  // before is 2 and only kept[2] is appended; the existing items keep their places. Unlike
  // ChooseCards, this does not prefer new classes.
  std::vector<DskCardInstance*> kept;
  for (const DskLocationOptionObject& item : items) kept.push_back(Vyr::Cast<DskCardInstance>(item.object.Get()));
  const size_t before = kept.size();
  FillUp(NotOffered(GetDeckCards(context.hero), context), kept, kOffered - before, context.random);
  for (size_t i = before; i < kept.size(); ++i) items.push_back(Unshown(kept[i]));
}

bool Stash::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                    DskLocationItemList& items, IDskLocationScreen* screen) {
  const DskCardWindowRequest window = CardWindow(hero, items);
  revealed_ = true;
  ShowCardWindow({hero, locationOwner, &items, screen}, window, "Stash::Execute");
  // False because nothing has been removed yet; the choice is settled in Finalize.
  return false;
}

bool Stash::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                     const DskLocationAnswer& answer, DskLocationItemList&, IDskLocationScreen*) {
  return RemoveChosenCards(hero, answer, "Stash");
}

}  // namespace DskLocationActions
