#pragma once
// Turns a figure `rot` direction steps over `duration` seconds and leaves it facing where it started.
// Rotations of one figure run one after the other: a mover waits while another has started.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/ref_obj.h"

class DskRotateMover : public Vyr::HierMover, public EmwMoverPool<DskRotateMover, 4> {
  VYR_DECLARE_CLASS(DskRotateMover)
 public:
  explicit DskRotateMover(float duration = 1.0f, uint8_t rot = 16, bool clockwise = false, float delay = 0.0f);
  void Update(float dt) override;
  // Turns the instance; a figure of no directions cannot turn and the mover ends at once.
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float duration;
  float elapsed;
  uint8_t startDir = 0;
  bool startCaptured = false;
  uint8_t rot;
  bool clockwise;
  bool started = false;
};
