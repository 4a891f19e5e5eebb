#pragma once
// Location action that turns a random deck card into another card class of equal or higher rarity.
#include <string>
#include <utility>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class GiveHonor : public DskLocationActionType {
  VYR_DECLARE_CLASS(GiveHonor)
 public:
  explicit GiveHonor(std::string name) : DskLocationActionType(std::move(name)) {}

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return true; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "give_honor"; }

  // A deck card not offered yet on this screen; null when none is left.
  static DskCardInstance* PickDeckCard(DskLocationGenerationContext& context);
  // A pool class other than `card`, of a rarity ranked at least as high; null when none is drawn.
  static DskCardClass* PickTransformClass(DskLocationGenerationContext& context, const DskCardClass* card);

  // The card to give up, then the class it becomes; both empty when either is missing.
  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  // A card that left the deck is replaced; the class stays.
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
