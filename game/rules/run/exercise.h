/*
 * Declares an action that offers neither cards nor artifacts and needs no choice of item, with its
 * fixed answers given inline.
 */
#pragma once
// The location action that raises Max HP and HP by 3.
#include <cstdint>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class Exercise : public DskLocationActionType {
  VYR_DECLARE_CLASS(Exercise)
 public:
  // Used for both the maximum and the current HP, so one change moves both.
  static constexpr int32_t kHpGain = 3;
  using DskLocationActionType::DskLocationActionType;
  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  // DskLocationAction::SetActionType takes this id as the name of the action that holds it.
  const char* GetId() const override { return "exercise"; }
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override { return true; }
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
