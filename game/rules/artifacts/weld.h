#pragma once
// Location action that upgrades a deck card the player picks among the cards of one card type drawn
// with the offer.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/artifacts/upgrade_selected_card.h"

namespace DskLocationActions {

class Weld : public UpgradeSelectedCard {
  VYR_DECLARE_CLASS(Weld)
 public:
  explicit Weld(std::string name) : UpgradeSelectedCard(std::move(name)) {}

  // The text id naming a card type in the option's description.
  static const char* TypeTextId(int32_t type);

  // Set by the first Execute and kept.
  bool RevealsItems() const override { return revealed_; }
  const char* GetId() const override { return "weld"; }
  // Two entries: the drawn card type ("type") and its text id ("desc", shown in the description);
  // both empty when no card can be upgraded.
  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  // Draws anew once no card of the drawn type can be upgraded.
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  std::vector<DskCardInstance*> GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                     const DskLocationItemList& items) override;

 private:
  bool revealed_ = false;
};

}  // namespace DskLocationActions
