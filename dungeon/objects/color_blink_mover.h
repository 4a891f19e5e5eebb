#pragma once
// Blinks the body in `color`, `rate` half-blinks per second, until killed at once.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

class EmwColorBlinkMover : public Vyr::HierMover, public EmwMoverPool<EmwColorBlinkMover, 16> {
  VYR_DECLARE_CLASS(EmwColorBlinkMover)
 public:
  using EmwMoverPool<EmwColorBlinkMover, 16>::operator new;
  using EmwMoverPool<EmwColorBlinkMover, 16>::operator delete;
  explicit EmwColorBlinkMover(Vyr::Color color = Vyr::Color(0xFFFF0000u), float rate = 1.0f)
      : rate(rate), color(color) {}
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float phase = 0.0f;
  float rate;
  Vyr::Color color;
};
