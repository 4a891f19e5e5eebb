#pragma once
// The card targeting kinds that hit every monster inside a shape on the battle floor: a circle
// around the cursor, a cone from the arena centre towards it, or the subsector under it. Each draws
// its shape with a floor outline object that it references only weakly.
#include <cstdint>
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
