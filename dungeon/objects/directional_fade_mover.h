#pragma once
// Slides the figure along `delta` (quadratically) while fading it out, or back in when reversed. A
// negative progress is a delay; held, it stays at the end until it is killed. Only Kill (0) ends it
// early.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

class EmwDirectionalFadeMover : public Vyr::HierMover, public EmwMoverPool<EmwDirectionalFadeMover, 4> {
  VYR_DECLARE_CLASS(EmwDirectionalFadeMover)
 public:
  explicit EmwDirectionalFadeMover(Vyr::Point2D<float> delta = {0.0f, 0.0f}, float speed = 2.0f,
                                   bool reverse = false);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  void SetDelay(float seconds) { progress = -seconds; }
  void SetHold(bool hold_) { hold = hold_ ? 1 : 0; }
  void SetPaused(bool paused_) { paused = paused_ ? 1 : 0; }

  Vyr::Point2D<float> delta;
  float speed;
  float progress = 0.0f;
  uint8_t reverse;
  uint8_t hold = 0;
  uint8_t paused = 0;
};
