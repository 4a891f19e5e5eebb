#pragma once
// Base of the location actions that upgrade a card the player picks in the deck viewer, then in the
// upgrade window.
#include <string>
#include <utility>
#include <vector>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class UpgradeSelectedCard : public DskLocationActionType {
  VYR_DECLARE_CLASS(UpgradeSelectedCard)
 public:
  static constexpr const char* kSettingsFile = "frames\\cards\\card_window_upgrade_card_settings.vyr";
  static constexpr const char* kTitle = "adventure_upgrade_card_title";

  explicit UpgradeSelectedCard(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  // Cards chosen: the upgrade window on the one card. An upgrade chosen: the card is replaced and
  // the option is done. Left without an upgrade: the deck viewer opens again.
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;

  // The cards the player may pick.
  virtual std::vector<DskCardInstance*> GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                             const DskLocationItemList& items) = 0;
  // The deck viewer on the candidates as the deck holds them now, asking for one card.
  DskCardWindowRequest SelectionWindow(DskCharacterInstanceBase* hero, const DskLocationItemList& items);
  void OpenSelection(const DskLocationOptionUse& use);
};

}  // namespace DskLocationActions
