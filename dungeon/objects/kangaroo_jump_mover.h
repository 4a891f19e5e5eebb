#pragma once
// A hop on which the figure stretches upwards while the part named like "legs" keeps its stance.
#include "dungeon/objects/action_movers.h"
#include "dungeon/objects/mover_frame.h"

class EmwKangarooJumpMover : public EmwHopMover, public EmwMoverPool<EmwKangarooJumpMover, 4> {
  VYR_DECLARE_CLASS(EmwKangarooJumpMover)
 public:
  using EmwMoverPool<EmwKangarooJumpMover, 4>::operator new;
  using EmwMoverPool<EmwKangarooJumpMover, 4>::operator delete;
  EmwKangarooJumpMover(float height = 100.0f, float duration = 0.6f, bool affectShadow = true)
      : EmwHopMover(height, duration, affectShadow) {}
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
};
