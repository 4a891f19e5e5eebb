#pragma once
// Location action that upgrades a deck card drawn with the offer and shown on the option.
#include <string>
#include <utility>

#include "game/rules/artifacts/upgrade_random_card.h"

namespace DskLocationActions {

class CleanYourWeapon : public UpgradeRandomCard {
  VYR_DECLARE_CLASS(CleanYourWeapon)
 public:
  explicit CleanYourWeapon(std::string name) : UpgradeRandomCard(std::move(name)) {}
  const char* GetId() const override { return "clean_your_weapon"; }
  bool ShowsCard() const override { return true; }
  bool AcceptsCard(const DskCardClass*) const override { return true; }
};

}  // namespace DskLocationActions
