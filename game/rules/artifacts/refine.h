#pragma once
// Location action that upgrades a deck card drawn with the offer and kept hidden; its price is taken
// when the upgrade window opens.
#include <string>
#include <utility>

#include "game/rules/artifacts/upgrade_random_card.h"

namespace DskLocationActions {

class Refine : public UpgradeRandomCard {
  VYR_DECLARE_CLASS(Refine)
 public:
  explicit Refine(std::string name) : UpgradeRandomCard(std::move(name)) {}
  // The price is taken when the window opens.
  bool PaysOnStart() const override { return true; }
  const char* GetId() const override { return "refine"; }
  bool ShowsCard() const override { return false; }
  bool AcceptsCard(const DskCardClass*) const override { return true; }
};

}  // namespace DskLocationActions
