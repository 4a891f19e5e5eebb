#pragma once
// Grows a figure in with a bounce over `duration` seconds, then ends by itself. Like the other
// movers of the dungeon layer it keeps its clock; the draw records it bends are not built yet.
#include "engine/anim/hier_mover.h"

class EmwAppearBounceScaleMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwAppearBounceScaleMover)
 public:
  explicit EmwAppearBounceScaleMover(float duration = 1.0f);
  void Update(float dt) override;

  float duration, elapsed = 0.0f;
};
