#pragma once
// The dungeon layer's movers that the battle figures start: fade, hit shake, attack lunge and the
// disappearing bounce. Each keeps its parameters and its clock and ends by itself; the draw records
// they bend are not built in this build, so none of them changes a drawing yet.
#include <cstdint>

#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

// Fades the figure in (or out) along an ease-in-out curve over `duration` after `delay` seconds.
class EmwFadeMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwFadeMover)
 public:
  EmwFadeMover(float duration = 1.0f, float delay = 0.0f, bool fadeIn = true);
  void Update(float dt) override;
  // The figure's alpha factor now (0 to 1).
  float GetAlpha() const;

  float duration, delay, elapsed = 0.0f;
  bool fadeIn;
};

// A tinted shake whose weight falls from 1 to 0 at `rate` per second.
class EmwHitMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwHitMover)
 public:
  EmwHitMover(float strength = 4.0f, float rate = 4.0f, Vyr::Color color = Vyr::Color(0xFFFF0000u));
  void Update(float dt) override;

  float strength, rate;
  Vyr::Color color;
  float time = 0.0f;
};

// The lunge of an attack: out along the displacement and back, `numActions` times, at `speed`
// actions per second.
class EmwActionMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwActionMover)
 public:
  EmwActionMover(float dx = 0.0f, float dy = 0.0f, float speed = 1.0f, uint8_t numActions = 1);
  void Update(float dt) override;

  float dx, dy, speed;
  uint8_t numActions;
  float progress = 0.0f;
};

// Shrinks the figure away with a bounce over `duration` seconds.
class EmwDisappearBounceScaleMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwDisappearBounceScaleMover)
 public:
  explicit EmwDisappearBounceScaleMover(float duration = 1.0f);
  void Update(float dt) override;

  float duration, elapsed = 0.0f;
};
