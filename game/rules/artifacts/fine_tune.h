#pragma once
// Location action that trades two weak deck cards for one card class of a higher rarity.
#include <string>
#include <vector>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class FineTune : public DskLocationActionType {
  VYR_DECLARE_CLASS(FineTune)
 public:
  explicit FineTune(std::string name);
  ~FineTune() override;

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return true; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "fine_tune"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;

  // Two weak deck cards to trade, neither of rarity 2 nor a status card nor offered yet: the first of
  // the lowest rarity present, the second of at most the next one. Empty when fewer than two fit.
  static std::vector<DskCardInstance*> PickPair(DskLocationGenerationContext& context);
};

}  // namespace DskLocationActions
