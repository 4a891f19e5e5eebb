/*
 * Adds to UpgradeSelectedCard the two things it leaves open, the start of the action and the list
 * of cards on offer, while the pick and the exchange of the card run through the inherited
 * Finalize.
 */
#pragma once
#include <vector>

#include "game/artifacts/location_actions.h"
#include "game/artifacts/location_upgrade_actions/upgrade_selected_card.h"

class DskCardInstance;

namespace DskLocationActions {

class Forge : public UpgradeSelectedCard {
  VYR_DECLARE_CLASS(Forge)
 public:
  explicit Forge(std::string name) : UpgradeSelectedCard(std::move(name)) {}

  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "forge"; }
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  // Pure virtual in the base, so Forge can be constructed only because it is overridden here.
  std::vector<DskCardInstance*> GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                     const DskLocationItemList& items) override;
};

}  // namespace DskLocationActions
