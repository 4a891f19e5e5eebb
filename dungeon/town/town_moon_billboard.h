#pragma once
// The town's moon: it glides to where its frames put it (0.3 s), jumping only on a snap, draws
// nothing unless its "Render" is switched on, but places the clouds' moon every frame.
#include <string>

#include "dungeon/town/town_billboard.h"
#include "engine/core/ref_obj.h"

class EmwTownMoonBillboard : public EmwTownBillboard {
  VYR_DECLARE_CLASS(EmwTownMoonBillboard)
 public:
  static constexpr float kGlideOmega = 6.6666665f;
  explicit EmwTownMoonBillboard(std::string name = "unnamed");

  int Update(float dt, float factor) override;
  using EmwTownBillboard::Update;
  void AttachToFrames() override;
  void ApplyFrames(float factor, bool snap) override;
  int Render(float dt) override;

  Vyr::Point3D<float> glideTarget{0, 0, 0};
  Vyr::Point3D<float> glideVelocity{0, 0, 0};
  Vyr::Point3D<float> restingPosition{0, 0, 0};
};
