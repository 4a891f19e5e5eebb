/*
 * Trains the hero in a single step, with no items and no follow-up window.
 */
#pragma once
#include "game/artifacts/location_actions.h"

namespace DskLocationActions {

// Raises Max HP and HP by 3.
class Exercise : public DskLocationActionType {
  VYR_DECLARE_CLASS(Exercise)
 public:
  // Max HP and HP rise together, so the missing HP stays the same: 50 of 80 becomes 53 of 83.
  static constexpr int32_t kHpGain = 3;
  using DskLocationActionType::DskLocationActionType;
  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "exercise"; }
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override { return true; }
  // GenerateItems is not overridden, so this option's item list is empty.
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
