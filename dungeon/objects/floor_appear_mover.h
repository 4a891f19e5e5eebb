#pragma once
// Pushes the figure up from `height` below the floor; the remaining part runs from 1 to 0 at `rate`
// per second and the mover ends at 0.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwFloorAppearMover : public Vyr::HierMover, public EmwMoverPool<EmwFloorAppearMover, 8> {
  VYR_DECLARE_CLASS(EmwFloorAppearMover)
 public:
  using EmwMoverPool<EmwFloorAppearMover, 8>::operator new;
  using EmwMoverPool<EmwFloorAppearMover, 8>::operator delete;

  explicit EmwFloorAppearMover(float height = 100.0f, int32_t easing = 10);
  void Update(float dt) override;
  // Every record lies eased(remaining) x height lower: the whole figure starts below the floor.
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  void SetRate(float r) { rate = r; }
  void SetReverse(bool on) { reverse = on ? 1 : 0; }

  float rate = 1.0f;
  float height;
  float remaining = 1.0f;
  int32_t easing;
  uint8_t reverse = 0;
};
