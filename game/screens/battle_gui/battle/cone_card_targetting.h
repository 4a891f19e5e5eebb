#pragma once
// The card targeting that hits every monster inside a cone on the battle floor, from the arena
// centre towards the cursor. It draws its shape with a floor outline object that it references only
// weakly.
#include <string>

#include "game/screens/battle_gui/battle/card_targetting.h"

class DskConeCardTargetting : public DskCardTargetting {
  VYR_DECLARE_CLASS(DskConeCardTargetting)
 public:
  explicit DskConeCardTargetting(std::string name = "unnamed");
  DskConeCardTargetting(CardWidget* widget, const DskCardContext& cardContext);

  int Update(Vyr::VyrTime dt) override;
  bool HasValidTarget() override { return !context.targets.empty(); }
  void OnUse() override;
  void OnCancel() override;
  void AimAtPointer() override;
  // Turns the cone from the arena centre towards the cursor's floor point.
  void UpdateCone();
  void Recollect();

  Vyr::StrongRef<Vyr::Texture> texture;
  float apexX = 0.0f, apexY = 0.0f;
  // A unit vector, or zero while the cursor is on the apex.
  float directionX = 0.0f, directionY = 0.0f;
  float width = 0.0f;  // radians
  float length = 0.0f;
  Vyr::Color color{0xFFFFFFFFu};
  Vyr::WeakRef coneRenderer;
  float refreshTimer = 0.0f;
};
