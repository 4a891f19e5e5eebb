#pragma once
// A short bleating shudder of the main body over 2/3 s.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwBleatMover : public Vyr::HierMover, public EmwMoverPool<EmwBleatMover, 4> {
  VYR_DECLARE_CLASS(EmwBleatMover)
 public:
  using EmwMoverPool<EmwBleatMover, 4>::operator new;
  using EmwMoverPool<EmwBleatMover, 4>::operator delete;
  EmwBleatMover() = default;
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
};
