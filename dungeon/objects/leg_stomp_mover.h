#pragma once
// The legs stomp in turn, `stompsLeft` times at `speed` stomps per second; the parts named "leg_<digit>"
// lift one after the other, the main body shudders and body type 1 bobs.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwLegStompMover : public Vyr::HierMover, public EmwMoverPool<EmwLegStompMover, 4> {
  VYR_DECLARE_CLASS(EmwLegStompMover)
 public:
  using EmwMoverPool<EmwLegStompMover, 4>::operator new;
  using EmwMoverPool<EmwLegStompMover, 4>::operator delete;
  EmwLegStompMover(int32_t numStomps = 2, int32_t numLegs = 8, float speed = 1.0f, float scale = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float stompsLeft;
  int32_t numLegs;
  float speed, scale;
};
