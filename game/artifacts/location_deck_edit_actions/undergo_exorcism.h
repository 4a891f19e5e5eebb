/*
 * Removes two cards of the player's choice, using the same two steps as PrayTogether: a card list
 * window opened by Execute, then Finalize on its result event. Until Finalize reports success the
 * option is neither paid nor marked used, since PaysOnStart is not overridden.
 */
#pragma once
#include "game/artifacts/location_actions.h"

namespace DskLocationActions {

class UndergoExorcism : public DskLocationActionType {
  VYR_DECLARE_CLASS(UndergoExorcism)
 public:
  // Number of cards to pick in the window; the title text has to name the same number.
  static constexpr int32_t kCards = 2;

  explicit UndergoExorcism(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "undergo_exorcism"; }

  // The whole deck, two cards to pick, titled by "remove_n_cards" for two.
  static DskCardWindowRequest CardWindow(DskCharacterInstanceBase* hero);

  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, const Vyr::Event& event,
                DskLocationItemList& items, IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
