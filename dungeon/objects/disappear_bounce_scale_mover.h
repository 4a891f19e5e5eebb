#pragma once
// Shrinks the figure away with an overshoot; progress runs at `rate` per second.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwDisappearBounceScaleMover : public Vyr::HierMover, public EmwMoverPool<EmwDisappearBounceScaleMover, 8> {
  VYR_DECLARE_CLASS(EmwDisappearBounceScaleMover)
 public:
  explicit EmwDisappearBounceScaleMover(float duration = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
  float rate;
};
