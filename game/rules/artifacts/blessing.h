#pragma once
// Location action that removes one of the weakest deck cards, drawn when the screen builds its offer.
#include <cstdint>
#include <string>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class Blessing : public DskLocationActionType {
  VYR_DECLARE_CLASS(Blessing)
 public:
  explicit Blessing(std::string name);
  ~Blessing() override;

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "blessing"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;

  // Status cards first, then rarities 3, 0, 1, 2 and 4; any other rarity last.
  static int32_t Rank(const DskCardInstance* card);
  // One of the weakest deck cards not offered yet on this screen; null when none is left.
  static DskCardInstance* Pick(DskLocationGenerationContext& context);
};

}  // namespace DskLocationActions
