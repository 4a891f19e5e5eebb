#pragma once
// Location action that upgrades a deck card the player picks among every card with an unlocked upgrade.
#include <string>
#include <utility>
#include <vector>

#include "game/rules/artifacts/upgrade_selected_card.h"

namespace DskLocationActions {

class Forge : public UpgradeSelectedCard {
  VYR_DECLARE_CLASS(Forge)
 public:
  explicit Forge(std::string name) : UpgradeSelectedCard(std::move(name)) {}

  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "forge"; }
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  std::vector<DskCardInstance*> GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                     const DskLocationItemList& items) override;
};

}  // namespace DskLocationActions
