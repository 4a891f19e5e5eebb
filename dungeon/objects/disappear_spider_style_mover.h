#pragma once
// Squats, springs up and is pulled `height` units upwards like a spider on its thread.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwDisappearSpiderStyleMover : public Vyr::HierMover, public EmwMoverPool<EmwDisappearSpiderStyleMover, 4> {
  VYR_DECLARE_CLASS(EmwDisappearSpiderStyleMover)
 public:
  explicit EmwDisappearSpiderStyleMover(float height = 100.0f, float duration = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
  float height;
  float rate;
};
