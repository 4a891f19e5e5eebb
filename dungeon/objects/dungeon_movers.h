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

// Shrinks the figure away with a bounce over `duration` seconds.
class EmwDisappearBounceScaleMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwDisappearBounceScaleMover)
 public:
  explicit EmwDisappearBounceScaleMover(float duration = 1.0f);
  void Update(float dt) override;

  float duration, elapsed = 0.0f;
};

// Falls in from `height` above and bounces on the floor, over `duration` seconds.
class EmwAppearBounceMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwAppearBounceMover)
 public:
  explicit EmwAppearBounceMover(float height = 100.0f, float duration = 1.0f);
  void Update(float dt) override;

  float progress = 0.0f;
  float height;
  // Progress per second.
  float rate;
};

// Falls in from `height` above on an elastic curve; progress grows by `rate` per second.
class EmwAppearElasticMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwAppearElasticMover)
 public:
  explicit EmwAppearElasticMover(float height = 100.0f, float rate = 1.0f);
  void Update(float dt) override;

  float progress = 0.0f;
  float height;
  float rate;
};

// Jumps up to `height` and keels over to the right (side +1) or left (-1); the fall takes
// `duration` seconds after `delay`.
class EmwFallDownMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwFallDownMover)
 public:
  EmwFallDownMover(float height = 150.0f, float duration = 1.0f, bool keelRight = false, float delay = 0.0f);
  void Update(float dt) override;

  float duration;
  // Runs from minus the delay to the duration.
  float elapsed;
  float height;
  int8_t side;
};

// Pushes the figure away with a constant acceleration for `duration` seconds after `delay`.
class EmwAccelMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwAccelMover)
 public:
  EmwAccelMover(float duration = 1.0f, float delay = 0.0f, float accelX = 0.0f, float accelY = -100.0f);
  void Update(float dt) override;
  // The body's offset now: the acceleration times the elapsed time squared.
  Vyr::Point2D<float> GetOffset() const;

  float duration;
  float elapsed;
  Vyr::Point2D<float> accel;
};
