#pragma once
#include "game/artifacts/location_actions.h"

namespace DskLocationActions {

// One item whose object is named after the HP the option heals now: the max HP times the type's
// fraction, rounded up, at most the missing HP.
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
