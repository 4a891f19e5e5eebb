#pragma once
// Jumps up to `height` in `jumpTime`, floats there bobbing for `floatTime` and drops in `fallTime`.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwJumpFloatMover : public Vyr::HierMover, public EmwMoverPool<EmwJumpFloatMover, 4> {
  VYR_DECLARE_CLASS(EmwJumpFloatMover)
 public:
  using EmwMoverPool<EmwJumpFloatMover, 4>::operator new;
  using EmwMoverPool<EmwJumpFloatMover, 4>::operator delete;
  EmwJumpFloatMover(float height = 50.0f, float jumpTime = 0.5f, float floatTime = 2.0f, float fallTime = 0.2f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float elapsed = 0.0f;
  float height, jumpTime, floatTime, fallTime;
};
