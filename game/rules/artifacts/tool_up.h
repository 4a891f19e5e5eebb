#pragma once
// Location action that upgrades an influence card of the deck, drawn with the offer and shown on the
// option.
#include <string>
#include <utility>

#include "game/rules/artifacts/upgrade_random_card.h"

namespace DskLocationActions {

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
