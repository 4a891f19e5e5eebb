/*
 * Splits the work in two: Update only steps the mover's weight through the shared helper, and
 * Apply does the scaling on the draw records.
 */
#pragma once
// Keeps every record scaled by `scale` until killed.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwConstantScaleMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwConstantScaleMover)
 public:
  explicit EmwConstantScaleMover(float scale = 1.0f) : scale(scale) {}
  void Update(float dt) override { EmwMoverFrame::StepWeight(*this, dt); }
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float scale;
};
