/*
 * Drives a choice over two windows: the player picks one card in the deck viewer, then an upgrade
 * for it, and the card in the hero's deck becomes that upgrade. A subclass supplies the candidates
 * through GetUpgradeCandidates and starts with OpenSelection; the answers come back to Finalize,
 * which opens the next window or applies the upgrade. Nothing is stored between answers, so the
 * candidates are computed anew from the hero and the items each time.
 */
#include "game/rules/artifacts/upgrade_selected_card.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_deck_actions.h"
#include "game/rules/artifacts/location_upgrade_actions.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(UpgradeSelectedCard, DskLocationActionType)

bool UpgradeSelectedCard::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) {
  return !GetUpgradeCandidates(hero, items).empty();
}

DskCardWindowRequest UpgradeSelectedCard::SelectionWindow(DskCharacterInstanceBase* hero,
                                                       const DskLocationItemList& items) {
  return {kSettingsFile, GetUpgradeCandidates(hero, items), 1, kTitle, true};
}

void UpgradeSelectedCard::OpenSelection(const DskLocationOptionUse& use) {
  // Takes the place of a missing item list, because GetUpgradeCandidates needs a reference.
  const DskLocationItemList none;
  ShowCardWindow(use, SelectionWindow(use.hero, use.items ? *use.items : none), "UpgradeSelectedCard::OpenSelection");
}

bool UpgradeSelectedCard::Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                                   const DskLocationAnswer& answer, DskLocationItemList& items,
                                   IDskLocationScreen* screen) {
  const DskLocationOptionUse use{hero, locationOwner, &items, screen};
  if (answer.kind == DskLocationAnswer::CARDS_CHOSEN) {
    const std::vector<DskCardInstance*>& cards = answer.cards;
    // An empty choice passes without a log line; like several cards or a null one, it leaves the
    // option unfinished.
    if (cards.size() > 1) {
      Vyr::Log(Vyr::LOG_ERROR, "UpgradeSelectedCard::Finalize -> %d cards selected, expected one",
               static_cast<int>(cards.size()));
    } else if (cards.size() == 1) {
      if (cards[0])
        OpenUpgradeWindow(use, cards[0], nullptr, "UpgradeSelectedCard::Finalize");
      else
        Vyr::Log(Vyr::LOG_ERROR, "UpgradeSelectedCard::Finalize -> invalid card");
    }
    return false;
  }
  if (answer.kind == DskLocationAnswer::LEFT) {
    // Backing out of the upgrade window returns to the deck viewer, with the candidates of now.
    OpenSelection(use);
    return false;
  }
  // An answer of another kind, or an upgrade answer without an upgrade, changes nothing.
  if (answer.kind != DskLocationAnswer::UPGRADE_CHOSEN || !answer.upgrade) return false;
  DskCardInstance* card = answer.card;
  // Only a card still in the deck can become its upgrade.
  if (!hero || !HasCard(hero, card)) return Vyr::Fail("UpgradeSelectedCard::Finalize -> card not in the deck");
  ApplyUpgrade(hero, card, answer.upgrade);
  return true;
}

}  // namespace DskLocationActions
