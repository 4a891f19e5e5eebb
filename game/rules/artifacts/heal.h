#pragma once
// Base of the location actions that restore a fraction of the max HP. Its one item's object is named
// after the HP the option heals now: the max HP times the type's fraction, rounded up, at most the
// missing HP.
#include <cstdint>
#include <string>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

class Heal : public DskLocationActionType {
  VYR_DECLARE_CLASS(Heal)
 public:
  explicit Heal(std::string name);
  ~Heal() override;

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) override;
  void Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) override;
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;

  virtual float GetHealFraction() const = 0;

  // The heal the option offers the hero now.
  int32_t HealAmount(DskCharacterInstanceBase* hero) const;
};

}  // namespace DskLocationActions
