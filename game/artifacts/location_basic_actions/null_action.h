#pragma once
#include "game/artifacts/location_actions.h"

namespace DskLocationActions {

// The type of a new location action and of one whose type name is invalid; never available.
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
