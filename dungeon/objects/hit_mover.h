#pragma once
// A tinted shake whose remaining part falls from 1 to 0 at `rate` per second. A strength of at most
// 0 lays the tint over the flash colour instead of multiplying the colour.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

class EmwHitMover : public Vyr::HierMover, public EmwMoverPool<EmwHitMover, 16> {
  VYR_DECLARE_CLASS(EmwHitMover)
 public:
  using EmwMoverPool<EmwHitMover, 16>::operator new;
  using EmwMoverPool<EmwHitMover, 16>::operator delete;
  EmwHitMover(float strength = 4.0f, float rate = 4.0f, Vyr::Color color = Vyr::Color(0xFFFF0000u));
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float remaining = 1.0f;
  float strength, rate;
  float noiseTime;  // starts anywhere in [0, 20) so that two hits shake differently
  Vyr::Color color;
};
