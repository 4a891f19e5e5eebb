#pragma once
// Fades the figure in (or out) along an ease-in-out curve over `duration` after `delay` seconds;
// during the delay the figure is not drawn at all.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwFadeMover : public Vyr::HierMover, public EmwMoverPool<EmwFadeMover, 4> {
  VYR_DECLARE_CLASS(EmwFadeMover)
 public:
  EmwFadeMover(float duration = 1.0f, float delay = 0.0f, bool fadeIn = false);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float duration;
  // Runs from minus the delay to the duration.
  float elapsed;
  uint8_t fadeIn;
};
