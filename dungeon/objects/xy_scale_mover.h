/*
 * Holds one factor per axis, 1 by default, which leaves records unchanged.
 */
#pragma once
// Keeps every record scaled per axis until killed.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

class EmwXYScaleMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwXYScaleMover)
 public:
  explicit EmwXYScaleMover(float scaleX = 1.0f, float scaleY = 1.0f) : scale(scaleX, scaleY) {}
  // Steps just the weight; the scale itself does not change with time.
  void Update(float dt) override { EmwMoverFrame::StepWeight(*this, dt); }
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  Vyr::Point2D<float> scale;
};
