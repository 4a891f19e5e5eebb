/*
 * Differs from the plain random upgrade only in its answers: a test on the card class, a card that
 * is shown and an empty item that is kept; the rest is inherited from UpgradeRandomCard.
 */
#pragma once
#include "game/artifacts/location_actions.h"
#include "game/artifacts/location_upgrade_actions/upgrade_random_card.h"

namespace DskLocationActions {

// Only influence cards.
class ToolUp : public UpgradeRandomCard {
  VYR_DECLARE_CLASS(ToolUp)
 public:
  explicit ToolUp(std::string name) : UpgradeRandomCard(std::move(name)) {}
  const char* GetId() const override { return "tool_up"; }
  bool ShowsCard() const override { return true; }
  bool AcceptsCard(const DskCardClass* card) const override;
  bool KeepsEmptyItem() const override { return true; }
};

}  // namespace DskLocationActions
