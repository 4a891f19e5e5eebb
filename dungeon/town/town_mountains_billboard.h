#pragma once
// The town's mountains: they glide to where their frames put them (0.3 s), jumping only on a snap,
// and go on gliding while their "Update" is off.
#include <string>

#include "dungeon/town/town_billboard.h"
#include "engine/core/ref_obj.h"

class EmwTownMountainsBillboard : public EmwTownBillboard {
  VYR_DECLARE_CLASS(EmwTownMountainsBillboard)
 public:
  explicit EmwTownMountainsBillboard(std::string name = "unnamed");

  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  void AttachToFrames() override;
  void ApplyFrames(float factor, bool snap) override;

  Vyr::Point3D<float> glideTarget{0, 0, 0};
  Vyr::Point3D<float> glideVelocity{0, 0, 0};
};
