#pragma once
// Turns the figure through `steps` directions (against the direction order with sign -1) over
// `duration` seconds. Start direction 255 takes the direction the figure faces when first applied.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwRotateMover : public Vyr::HierMover, public EmwMoverPool<EmwRotateMover, 4> {
  VYR_DECLARE_CLASS(EmwRotateMover)
 public:
  using EmwMoverPool<EmwRotateMover, 4>::operator new;
  using EmwMoverPool<EmwRotateMover, 4>::operator delete;
  EmwRotateMover(float duration = 1.0f, uint8_t startDir = 255, uint8_t steps = 16, int8_t sign = -1)
      : duration(duration), startDir(startDir), steps(steps), sign(sign) {}
  void Update(float dt) override;
  // Writes the instance's direction; the records are left alone. On a hierarchy without directions
  // the mover ends without turning.
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float duration;
  float elapsed = 0.0f;
  uint8_t startDir;
  uint8_t steps;
  int8_t sign;
};
