#pragma once
// The simplest action types: the placeholder that can never be chosen, the Max HP exercise and the
// common artifact trade.
#include "game/rules/run/location_action_type.h"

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

// Raises Max HP and HP by 3.
class Exercise : public DskLocationActionType {
  VYR_DECLARE_CLASS(Exercise)
 public:
  static constexpr int32_t kHpGain = 3;
  using DskLocationActionType::DskLocationActionType;
  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "exercise"; }
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override { return true; }
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

// Gives one artifact of type 1 drawn with the offer; no two options of one screen draw the same.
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
