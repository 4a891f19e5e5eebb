/*
 * Answers the questions of UpgradeRandomCard with constants; everything it does not override here
 * comes from that base.
 */
#pragma once
#include "game/artifacts/location_actions.h"
#include "game/artifacts/location_upgrade_actions/upgrade_random_card.h"

namespace DskLocationActions {

class Refine : public UpgradeRandomCard {
  VYR_DECLARE_CLASS(Refine)
 public:
  explicit Refine(std::string name) : UpgradeRandomCard(std::move(name)) {}
  // The price is taken when the window opens.
  bool PaysOnStart() const override { return true; }
  const char* GetId() const override { return "refine"; }
  bool ShowsCard() const override { return false; }
  // The parameter has no name because the class is never looked at, so this holds even for a null
  // pointer.
  bool AcceptsCard(const DskCardClass*) const override { return true; }
};

}  // namespace DskLocationActions
