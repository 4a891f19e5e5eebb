/*
 * Declares an action whose work is split between Execute, which opens the window, and Finalize,
 * which acts on the answer. IsAvailable and CardWindow both depend on the hero's current deck, and
 * the items parameter carries no drawn offer for this action.
 */
#pragma once
// Location action that removes one deck card the player chooses in a card list window.
#include <string>
#include <utility>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class PrayTogether : public DskLocationActionType {
  VYR_DECLARE_CLASS(PrayTogether)
 public:
  static constexpr const char* kSettingsFile = "frames\\cards\\card_window_remove_card_settings.vyr";

  explicit PrayTogether(std::string name) : DskLocationActionType(std::move(name)) {}

  // Both offer flags are false: the card comes from the hero's own deck, not from a class drawn
  // with the offer.
  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "pray_together"; }

  static DskCardWindowRequest CardWindow(DskCharacterInstanceBase* hero);

  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
