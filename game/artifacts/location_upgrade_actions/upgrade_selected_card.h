#pragma once
#include <vector>

#include "game/artifacts/location_actions.h"

class DskCardInstance;

namespace DskLocationActions {

// Upgrades a card the player picks in the deck viewer, then in the upgrade window.
class UpgradeSelectedCard : public DskLocationActionType {
  VYR_DECLARE_CLASS(UpgradeSelectedCard)
 public:
  static constexpr const char* kSettingsFile = "frames\\cards\\card_window_upgrade_card_settings.vyr";
  static constexpr const char* kTitle = "adventure_upgrade_card_title";

  explicit UpgradeSelectedCard(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  // Cards selected: the upgrade window on the one card. An upgrade chosen: the card is replaced and
  // the option is done. Left without an upgrade: the deck viewer opens again.
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, const Vyr::Event& event,
                DskLocationItemList& items, IDskLocationScreen* screen) override;

  // The cards the player may pick.
  virtual std::vector<DskCardInstance*> GetUpgradeCandidates(DskCharacterInstanceBase* hero,
                                                             const DskLocationItemList& items) = 0;
  // The deck viewer on the candidates as the deck holds them now, asking for one card.
  DskCardWindowRequest SelectionWindow(DskCharacterInstanceBase* hero, const DskLocationItemList& items);
  void OpenSelection(DskCharacterInstanceBase* hero, const DskLocationItemList& items, IDskLocationScreen* screen);
};

}  // namespace DskLocationActions
