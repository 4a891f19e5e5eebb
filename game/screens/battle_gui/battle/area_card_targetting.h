#pragma once
// The card targeting that hits every monster inside a circle on the battle floor around the cursor.
// It draws its shape with a floor outline object that it references only weakly.
#include <string>

#include "game/screens/battle_gui/battle/card_targetting.h"

class DskAreaCardTargetting : public DskCardTargetting {
  VYR_DECLARE_CLASS(DskAreaCardTargetting)
 public:
  explicit DskAreaCardTargetting(std::string name = "unnamed");
  DskAreaCardTargetting(CardWidget* widget, const DskCardContext& cardContext);

  int Update(Vyr::VyrTime dt) override;
  bool HasValidTarget() override { return !context.targets.empty(); }
  // The monsters are collected once more, so the play takes those of this very moment.
  void OnUse() override;
  void OnCancel() override;
  void AimAtPointer() override;
  // Follows the cursor's floor point with the circle.
  void UpdateCircle();
  void Recollect();

  Vyr::StrongRef<Vyr::Texture> texture;
  float centreX = 0.0f, centreY = 0.0f;
  float radius = 100.0f;
  Vyr::Color color{0xFFFFFFFFu};
  Vyr::WeakRef circleRenderer;
  float refreshTimer = 0.0f;
};
