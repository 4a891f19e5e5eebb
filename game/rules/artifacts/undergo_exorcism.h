#pragma once
// Location action that removes two deck cards the player chooses in a card list window.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class UndergoExorcism : public DskLocationActionType {
  VYR_DECLARE_CLASS(UndergoExorcism)
 public:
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
  bool Finalize(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                const DskLocationAnswer& answer, DskLocationItemList& items, IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
