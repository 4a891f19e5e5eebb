#pragma once
// Squat, stretch and settle of a small hop; the phase runs from minus the delay to 2.5.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwJumpFlexMover : public Vyr::HierMover, public EmwMoverPool<EmwJumpFlexMover, 8> {
  VYR_DECLARE_CLASS(EmwJumpFlexMover)
 public:
  using EmwMoverPool<EmwJumpFlexMover, 8>::operator new;
  using EmwMoverPool<EmwJumpFlexMover, 8>::operator delete;
  EmwJumpFlexMover(float flexPower = 0.2f, float speedMult = 1.0f, bool forPlayer = false, float delay = 0.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float phase;
  float flexPower;
  float rate;
  uint8_t forPlayer;
};
