/*
 * Turns a floor config's card entries into changes to an actual deck, without altering the deck
 * itself. CollectCompanionCardChanges first resolves the entries into gained classes and lost deck
 * instances. BuildCompanionDeckChanges then pairs each loss with a gained upgrade where there is
 * one, and emits the unpaired gains last.
 */
#include "game/rules/content/companion_deck_changes.h"

#include <algorithm>

#include "engine/storage/root.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/companion_card_config.h"
#include "game/rules/content/companion_floor_config.h"

DskCompanionCardChanges CollectCompanionCardChanges(DskCompanionFloorConfig& floorConfig,
                                                    const std::vector<DskCardInstance*>& deck) {
  DskCompanionCardChanges changes;
  for (DskCompanionCardConfig* config : floorConfig.Cards().Members()) {
    DskCardClass* card = config->FindCardClass();
    if (!card) {
      // A gain without a class would later be made into a card from nothing.
      Vyr::Log(Vyr::LOG_WARNING, "Companion level up -> unknown card %s skipped", config->GetCardName().c_str());
      continue;
    }
    if (config->IsAdded()) {
      changes.gains.push_back(card);
      continue;
    }
    // Instances already claimed are passed over, so two losses of the same card take two different
    // copies. Null deck slots are skipped, which lets the pairing step use every loss without a
    // check.
    auto lost = std::find_if(deck.begin(), deck.end(), [&](DskCardInstance* instance) {
      return instance && instance->GetCardClass() == card &&
             std::find(changes.losses.begin(), changes.losses.end(), instance) == changes.losses.end();
    });
    if (lost == deck.end())
      Vyr::Log(Vyr::LOG_WARNING, "Companion level up -> could not remove card %s", card->GetName().c_str());
    else
      changes.losses.push_back(*lost);
  }
  // Losses follow the deck's order, whatever the order of the entries.
  std::vector<DskCardInstance*> ordered;
  // Walking the deck again sorts the losses: with a deck of A, B and entries "-B", "-A", the
  // result is A, B.
  for (DskCardInstance* instance : deck)
    if (std::find(changes.losses.begin(), changes.losses.end(), instance) != changes.losses.end())
      ordered.push_back(instance);
  changes.losses = std::move(ordered);
  return changes;
}

std::vector<DskCompanionDeckChange> BuildCompanionDeckChanges(DskCompanionFloorConfig& floorConfig,
                                                              const std::vector<DskCardInstance*>& deck) {
  DskCompanionCardChanges changes = CollectCompanionCardChanges(floorConfig, deck);
  std::vector<DskCompanionDeckChange> result;
  result.reserve(changes.gains.size() + changes.losses.size());
  for (DskCardInstance* lost : changes.losses) {
    std::vector<DskCardClass*> upgrades = lost->GetCardClass()->GetAvailableUpgrades();
    // The first gain that is an upgrade of the lost card wins, so the order of the config's
    // entries decides between several candidates.
    auto paired = std::find_if(changes.gains.begin(), changes.gains.end(), [&](DskCardClass* gain) {
      return std::find(upgrades.begin(), upgrades.end(), gain) != upgrades.end();
    });
    if (paired != changes.gains.end()) {
      result.push_back({DskCompanionDeckChange::REPLACE, lost, *paired});
      // A used gain is taken out so that it cannot replace a second card or be added again below.
      // It was copied into the result first, because erasing invalidates the iterator.
      changes.gains.erase(paired);
    } else {
      result.push_back({DskCompanionDeckChange::REMOVE, lost, nullptr});
    }
  }
  for (DskCardClass* gain : changes.gains) result.push_back({DskCompanionDeckChange::ADD, nullptr, gain});
  return result;
}
