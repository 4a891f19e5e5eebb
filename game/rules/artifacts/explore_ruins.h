#pragma once
// Location action that gambles for gemstones: 3 or nothing, one half each, decided when the screen
// builds its offer; the item carries an object named "success" when won.
#include <string>

#include "game/rules/run/location_action_type.h"

namespace DskLocationActions {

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
