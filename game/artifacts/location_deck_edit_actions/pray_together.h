/*
 * Lets the player remove one chosen card from the deck: Execute opens the card list window and
 * Finalize handles the event that reports the pick. PaysOnStart stays false, so an opened window
 * alone does not pay for the option.
 */
#pragma once
#include "game/artifacts/location_actions.h"

namespace DskLocationActions {

class PrayTogether : public DskLocationActionType {
  VYR_DECLARE_CLASS(PrayTogether)
 public:
  static constexpr const char* kSettingsFile = "frames\\cards\\card_window_remove_card_settings.vyr";

  explicit PrayTogether(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  // The window lists cards the hero already owns, so nothing counts as offered for analytics.
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "pray_together"; }

  static DskCardWindowRequest CardWindow(DskCharacterInstanceBase* hero);

  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, const Vyr::Event& event,
                DskLocationItemList& items, IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
