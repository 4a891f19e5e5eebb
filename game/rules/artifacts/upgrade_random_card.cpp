/*
 * Draws one upgradable deck card, keeps it as the single item and upgrades it through a window.
 * PickCard serves both the first offer and the redraw in Refresh, with the derived class deciding
 * which cards qualify. Execute opens the window and leaves the choice pending; Finalize applies
 * the upgrade or handles a refusal according to ShowsCard.
 */
#include "game/rules/artifacts/upgrade_random_card.h"

#include <algorithm>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/artifacts/location_upgrade_actions.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/unlock_data.h"

namespace DskLocationActions {

VYR_CLASS(UpgradeRandomCard, DskLocationActionType)

DskCardInstance* UpgradeRandomCard::PickCard(DskLocationGenerationContext& context) {
  std::vector<DskCardInstance*> kept = GetDeckCards(context.hero);
  std::erase_if(kept, [&](DskCardInstance* card) {
    DskCardClass* cls = card->GetCardClass();
    // The null test comes first because the later tests use the class.
    return !cls || !AcceptsCard(cls) || context.offeredCards.count(card->GetInstanceId()) != 0 ||
           !DskUnlocks::HasUnlockedUpgrade(cls);
  });
  // Guards the modulo below against an empty list. With 4 cards left, a random 11 picks index 3.
  if (kept.empty()) return nullptr;
  return kept[context.random.Next() % kept.size()];
}

DskLocationItemList UpgradeRandomCard::GenerateItems(DskLocationGenerationContext& context) {
  DskCardInstance* card = PickCard(context);
  if (!card && !KeepsEmptyItem()) return {};
  // With KeepsEmptyItem the entry may hold a null card, which IsAvailable rejects.
  return {{Vyr::StrongRef<Vyr::Object>(card), ShowsCard(), ShowsCard()}};
}

bool UpgradeRandomCard::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  return items.size() == 1 && ItemAs<DskCardInstance>(items, 0) != nullptr;
}

void UpgradeRandomCard::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  if (items.empty()) return;
  // A card still in the deck is kept as it is, so refreshing does not reroll the offer or use a
  // random number.
  if (HasCard(context.hero, ItemAs<DskCardInstance>(items, 0))) return;
  items[0].object = PickCard(context);
  if (!items[0].object && !KeepsEmptyItem()) items.clear();
}

bool UpgradeRandomCard::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                                DskLocationItemList& items, IDskLocationScreen* screen) {
  DskCardInstance* card = ItemAs<DskCardInstance>(items, 0);
  if (!card) return Vyr::Fail("UpgradeRandomCard::Execute -> no card");
  // The confirm text goes only with a card that was not shown on the option.
  OpenUpgradeWindow({hero, locationOwner, &items, screen}, card, ShowsCard() ? nullptr : kConfirmText,
                    "UpgradeRandomCard::Execute");
  revealed_ = true;
  return false;
}

bool UpgradeRandomCard::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*,
                                 const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen*) {
  // Declining uses up only the blind offer, whose price is already paid.
  if (answer.kind == DskLocationAnswer::LEFT) return !ShowsCard();
  if (answer.kind != DskLocationAnswer::UPGRADE_CHOSEN || !answer.upgrade) {
    return Vyr::Fail("UpgradeRandomCard::Finalize -> unexpected answer");
  }
  DskCardInstance* card = answer.card;
  // The card comes from the answer, so its place in the deck is checked again before anything
  // changes.
  if (!hero || !HasCard(hero, card)) return Vyr::Fail("UpgradeRandomCard::Finalize -> card not in the deck");
  // Taken before ApplyUpgrade, because the card's former class must be read first and kept alive
  // until the item holds it.
  Vyr::StrongRef<DskCardClass> former(card->GetCardClass());
  ApplyUpgrade(hero, card, answer.upgrade);
  // The option now names the card it upgraded.
  if (!items.empty()) items[0].object = former.Get();
  return true;
}

}  // namespace DskLocationActions
