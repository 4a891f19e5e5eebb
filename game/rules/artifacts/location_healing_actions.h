#pragma once
// Location actions that change the hero's parameters: the Heal family restores a fraction of the
// max HP, and ExploreRuins is a gamble for gemstones decided when the screen builds its offer.
#include "game/rules/run/location_action_type.h"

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

class PatchUpWounds : public Heal {
  VYR_DECLARE_CLASS(PatchUpWounds)
 public:
  explicit PatchUpWounds(std::string name);
  ~PatchUpWounds() override;
  const char* GetId() const override { return "patch_up_wounds"; }
  float GetHealFraction() const override { return 0.2f; }
};

class UseMedicine : public Heal {
  VYR_DECLARE_CLASS(UseMedicine)
 public:
  explicit UseMedicine(std::string name);
  ~UseMedicine() override;
  const char* GetId() const override { return "use_medicine"; }
  float GetHealFraction() const override { return 0.5f; }
};

// Wins 3 gemstones or nothing, one half each; the item carries an object named "success" when won.
class ExploreRuins : public DskLocationActionType {
  VYR_DECLARE_CLASS(ExploreRuins)
 public:
  static constexpr const char* kLostSound = "sound_emw\\crd_disable.ogg";

  explicit ExploreRuins(std::string name);
  ~ExploreRuins() override;

  bool OffersArtifacts() const override { return false; }
  bool OffersCards() const override { return false; }
  bool RevealsItems() const override { return true; }
  const char* GetId() const override { return "explore_ruins"; }

  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  bool IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList&) override { return true; }
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
