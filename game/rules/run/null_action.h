#pragma once
// The type of a new location action and of one whose type name is invalid; never available.
#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class NullAction : public DskLocationActionType {
  VYR_DECLARE_CLASS(NullAction)
 public:
  using DskLocationActionType::DskLocationActionType;
  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "none"; }
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override { return false; }
};

}  // namespace DskLocationActions
