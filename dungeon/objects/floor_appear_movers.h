#pragma once
// The movers of a figure rising out of the floor; the floor-appear renderer starts them and clips
// the figure at the floor line.
#include <cstdint>

#include "engine/anim/hier_mover.h"

// Pushes the figure up from `height` below the floor; the remaining part runs from 1 to 0 at `rate`
// per second and the mover ends at 0.
class EmwFloorAppearMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwFloorAppearMover)
 public:
  explicit EmwFloorAppearMover(float height = 100.0f, int32_t easing = 10);
  void Update(float dt) override;

  float rate = 1.0f;
  float height;
  float remaining = 1.0f;
  int32_t easing;
  uint8_t reverse = 0;
};

// The rise as a leap: up past the floor, a hover with flapping wings, then the landing.
class EmwFloorAppearMoverJump : public EmwFloorAppearMover {
  VYR_DECLARE_CLASS(EmwFloorAppearMoverJump)
 public:
  explicit EmwFloorAppearMoverJump(float height = 200.0f, int32_t easing = 10) : EmwFloorAppearMover(height, easing) {}
};
