#pragma once
// Grows a figure in with a bounce over `duration` seconds, then ends by itself: the body parts take
// the bounce as their scale, the shadow grows and fades in under them.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwAppearBounceScaleMover : public Vyr::HierMover, public EmwMoverPool<EmwAppearBounceScaleMover, 4> {
  VYR_DECLARE_CLASS(EmwAppearBounceScaleMover)
 public:
  explicit EmwAppearBounceScaleMover(float duration = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
  // Progress per second.
  float rate;
};
