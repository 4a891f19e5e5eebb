#pragma once
// A crouch, a spring `height` above the figure's place (plus twice its parts' wobble amplitude), a
// landing and a rest, carried along the offset (dx, dy).
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/ref_obj.h"

class DskLeapMover : public Vyr::HierMover, public EmwMoverPool<DskLeapMover, 16> {
  VYR_DECLARE_CLASS(DskLeapMover)
 public:
  explicit DskLeapMover(float dx = 0.0f, float dy = 0.0f, float height = 30.0f, float speed = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float dx, dy, height, speed;
  float progress = 0.0f;
};
