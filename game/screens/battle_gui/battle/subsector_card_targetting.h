#pragma once
// The card targeting that hits every monster in the subsector under the cursor (range rings 0 and
// 1). It draws the subsector with a floor outline object that it references only weakly.
#include <cstdint>
#include <string>

#include "game/screens/battle_gui/battle/card_targetting.h"

class DskSubsectorCardTargetting : public DskCardTargetting {
  VYR_DECLARE_CLASS(DskSubsectorCardTargetting)
 public:
  explicit DskSubsectorCardTargetting(std::string name = "unnamed");
  DskSubsectorCardTargetting(CardWidget* widget, const DskCardContext& cardContext);

  int Update(Vyr::VyrTime dt) override;
  // Valid while the cursor lies in range ring 0 or 1.
  bool HasValidTarget() override { return context.targetPosition.has_value(); }
  void OnUse() override;
  void OnCancel() override;
  // The subsector and range ring under the cursor and the monsters standing there.
  void AimAtPointer() override;

  Vyr::StrongRef<Vyr::Texture> texture;
  int32_t sector = -1;
  uint8_t rangeRing = 2;  // 2: none
  Vyr::WeakRef coneRenderer;
  bool changed = false;

 private:
  void EndCone();
};
