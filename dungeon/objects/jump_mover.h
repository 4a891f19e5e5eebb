#pragma once
// One jump of `height` over 0.6 of `duration`, then a small second hop of 0.4 times the height.
#include "dungeon/objects/action_movers.h"
#include "dungeon/objects/mover_frame.h"

class EmwJumpMover : public EmwHopMover, public EmwMoverPool<EmwJumpMover, 4> {
  VYR_DECLARE_CLASS(EmwJumpMover)
 public:
  using EmwMoverPool<EmwJumpMover, 4>::operator new;
  using EmwMoverPool<EmwJumpMover, 4>::operator delete;
  EmwJumpMover(float height = 100.0f, float duration = 0.6f, bool affectShadow = true)
      : EmwHopMover(height, duration, affectShadow) {}
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
};
