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
