#pragma once
// Rises to `height` over 0.85 of the duration and slams down in the rest.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwSmashMover : public Vyr::HierMover, public EmwMoverPool<EmwSmashMover, 4> {
  VYR_DECLARE_CLASS(EmwSmashMover)
 public:
  using EmwMoverPool<EmwSmashMover, 4>::operator new;
  using EmwMoverPool<EmwSmashMover, 4>::operator delete;
  EmwSmashMover(float height = 100.0f, float duration = 0.5f, float delay = 0.0f, bool affectShadow = true);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float duration;
  float elapsed;  // from minus the delay
  float height;
  uint8_t affectShadow;
};
