#pragma once
// The location action that gives one artifact of type 1 drawn with the offer; no two options of one
// screen draw the same.
#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class CommonArtifact : public DskLocationActionType {
  VYR_DECLARE_CLASS(CommonArtifact)
 public:
  using DskLocationActionType::DskLocationActionType;
  bool OffersArtifacts() const override { return true; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "common_artifact"; }
  // One entry, shown in the description and as a tooltip: the drawn artifact class, or null when
  // no candidate is left.
  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
