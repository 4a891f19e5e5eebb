#pragma once
// Scales a monster in with an overshoot over a fixed two thirds of a second (the bounce-scale
// appear). It keeps its clock; the draw records it bends are not built in this build.
#include "engine/anim/hier_mover.h"

class EmwAppearScaleMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwAppearScaleMover)
 public:
  static constexpr float kRate = 1.5f;

  EmwAppearScaleMover() = default;
  void Update(float dt) override;

  float progress = 0.0f;
};
