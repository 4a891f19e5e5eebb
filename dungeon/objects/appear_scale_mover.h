#pragma once
// Scales the figure in with an overshoot over a fixed two thirds of a second.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwAppearScaleMover : public Vyr::HierMover, public EmwMoverPool<EmwAppearScaleMover, 4> {
  VYR_DECLARE_CLASS(EmwAppearScaleMover)
 public:
  static constexpr float kRate = 1.5f;

  EmwAppearScaleMover() = default;
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
};
