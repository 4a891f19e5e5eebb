/*
 * A gamble whose outcome travels in the option's item: GenerateItems draws it and Execute acts on
 * it later.
 */
#pragma once
#include "game/artifacts/location_actions.h"

namespace DskLocationActions {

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

  // Drawing from the context's seeded engine makes the same seed give the same outcome. Refresh is
  // not overridden, so refreshing the screen does not draw again.
  DskLocationItemList GenerateItems(DskLocationGenerationContext& context) override;
  // Available whether the draw won or lost.
  bool IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList&) override { return true; }
  bool Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner, DskLocationItemList& items,
               IDskLocationScreen* screen) override;
};

}  // namespace DskLocationActions
