#pragma once
// Jumps up to `height` and keels over to the right (side +1) or left (-1); the fall takes
// `duration` seconds after `delay` and is complete at 90 % of it.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwFallDownMover : public Vyr::HierMover, public EmwMoverPool<EmwFallDownMover, 4> {
  VYR_DECLARE_CLASS(EmwFallDownMover)
 public:
  using EmwMoverPool<EmwFallDownMover, 4>::operator new;
  using EmwMoverPool<EmwFallDownMover, 4>::operator delete;
  EmwFallDownMover(float height = 150.0f, float duration = 1.0f, bool keelRight = false, float delay = 0.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float duration;
  float elapsed;  // from minus the delay
  float height;
  int8_t side;
};
