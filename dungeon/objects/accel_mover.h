#pragma once
// Pushes the figure away with a constant acceleration for `duration` seconds after `delay`.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

class EmwAccelMover : public Vyr::HierMover, public EmwMoverPool<EmwAccelMover, 4> {
  VYR_DECLARE_CLASS(EmwAccelMover)
 public:
  using EmwMoverPool<EmwAccelMover, 4>::operator new;
  using EmwMoverPool<EmwAccelMover, 4>::operator delete;
  EmwAccelMover(float duration = 1.0f, float delay = 0.0f, float accelX = 0.0f, float accelY = -100.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  // The body's offset now: the acceleration times the elapsed time squared.
  Vyr::Point2D<float> GetOffset() const;

  float duration;
  float elapsed;  // from minus the delay
  Vyr::Point2D<float> accel;
};
