#pragma once
// Falls in from `height` above and bounces on the floor, over `duration` seconds.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwAppearBounceMover : public Vyr::HierMover, public EmwMoverPool<EmwAppearBounceMover, 4> {
  VYR_DECLARE_CLASS(EmwAppearBounceMover)
 public:
  explicit EmwAppearBounceMover(float height = 100.0f, float duration = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
  float height;
  // Progress per second.
  float rate;
};
