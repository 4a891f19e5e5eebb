#pragma once
// The dungeon layer's appear, disappear and fade movers. Each bends the draw records of the figure
// it is attached to: body parts are lifted, squashed and faded, shadow parts shifted and shrunk as
// if the figure rose above them. Pooled classes take their slots from pools of their own.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

// Fades the figure in (or out) along an ease-in-out curve over `duration` after `delay` seconds;
// during the delay the figure is not drawn at all.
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

// Shrinks the figure away with an overshoot; progress runs at `rate` per second.
class EmwDisappearBounceScaleMover : public Vyr::HierMover, public EmwMoverPool<EmwDisappearBounceScaleMover, 8> {
  VYR_DECLARE_CLASS(EmwDisappearBounceScaleMover)
 public:
  explicit EmwDisappearBounceScaleMover(float duration = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
  float rate;
};

// Falls in from `height` above and bounces on the floor, over `duration` seconds.
class EmwAppearBounceMover : public Vyr::HierMover, public EmwMoverPool<EmwAppearBounceMover, 4> {
  VYR_DECLARE_CLASS(EmwAppearBounceMover)
 public:
  explicit EmwAppearBounceMover(float height = 100.0f, float duration = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
  float height;
  // Progress per second.
  float rate;
};

// Scales the figure in with an overshoot over a fixed two thirds of a second.
class EmwAppearScaleMover : public Vyr::HierMover, public EmwMoverPool<EmwAppearScaleMover, 4> {
  VYR_DECLARE_CLASS(EmwAppearScaleMover)
 public:
  static constexpr float kRate = 1.5f;

  EmwAppearScaleMover() = default;
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
};

// Falls in from `height` above on an elastic curve; progress grows by `rate` per second.
class EmwAppearElasticMover : public Vyr::HierMover, public EmwMoverPool<EmwAppearElasticMover, 4> {
  VYR_DECLARE_CLASS(EmwAppearElasticMover)
 public:
  explicit EmwAppearElasticMover(float height = 100.0f, float rate = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
  float height;
  float rate;
};

// Falls on an elastic curve from `height` to `midHeight`, reached at `midTime` of `time` seconds,
// then drops onto the floor with a bounce.
class EmwAppearEalasticBounceMover : public Vyr::HierMover, public EmwMoverPool<EmwAppearEalasticBounceMover, 8> {
  VYR_DECLARE_CLASS(EmwAppearEalasticBounceMover)
 public:
  explicit EmwAppearEalasticBounceMover(float height = 100.0f, float midHeight = 50.0f, float time = 1.0f,
                                        float midTime = 0.8f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
  float height;
  float midHeight;
  // The share of the run spent on the elastic part.
  float midPoint;
  float rate;
};

// Falls smoothly from `fallHeight` above over `fallDuration`, then makes one small bounce of
// `bounceHeight` over `bounceDuration`.
class EmwAppearSmoothFallMover : public Vyr::HierMover, public EmwMoverPool<EmwAppearSmoothFallMover, 4> {
  VYR_DECLARE_CLASS(EmwAppearSmoothFallMover)
 public:
  explicit EmwAppearSmoothFallMover(float fallHeight = 100.0f, float fallDuration = 0.8f, float bounceHeight = 30.0f,
                                    float bounceDuration = 0.2f, int32_t easing = 1);
  // The monster scripts' smooth fall: always from 600 units on easing 10; `height` is not used.
  static EmwAppearSmoothFallMover* CreateScripted(float height, float fallDuration, float bounceHeight,
                                                  float bounceDuration);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  // How far the body is above its rest position now.
  float Lift() const;

  float elapsed = 0.0f;
  float fallHeight;
  float fallDuration;
  float bounceHeight;
  float bounceDuration;
  int32_t easing;
};

// Squats, springs up and is pulled `height` units upwards like a spider on its thread.
class EmwDisappearSpiderStyleMover : public Vyr::HierMover, public EmwMoverPool<EmwDisappearSpiderStyleMover, 4> {
  VYR_DECLARE_CLASS(EmwDisappearSpiderStyleMover)
 public:
  explicit EmwDisappearSpiderStyleMover(float height = 100.0f, float duration = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
  float height;
  float rate;
};

// Slides the figure along `delta` (quadratically) while fading it out, or back in when reversed. A
// negative progress is a delay; held, it stays at the end until it is killed. Only Kill (0) ends it
// early.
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

// Makes the figure semi-transparent: fades to `alpha` after a delay, holds, and with a positive
// remaining time fades back from wherever it is when that time runs out. Only Kill (0) ends it early.
class EmwTransparentMover : public Vyr::HierMover, public EmwMoverPool<EmwTransparentMover, 2> {
  VYR_DECLARE_CLASS(EmwTransparentMover)
 public:
  enum Phase : uint32_t { FADING_IN = 0, HOLDING = 1, FADING_OUT = 2 };

  EmwTransparentMover(float alpha = 0.5f, float fadeDuration = 0.5f, float delay = 0.0f, float remaining = 0.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return serializable != 0; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void SetSerializable(bool on) { serializable = on ? 1 : 0; }
  // The alpha factor it applies now.
  float Factor() const;

  uint8_t serializable = 0;
  // Seconds until it fades back; 0 or less holds until removed.
  float remaining;
  float alpha;
  // Fade per second.
  float rate;
  uint32_t phase = FADING_IN;
  // The fade, 0 to 1; negative during the delay.
  float value;
};

// Flashes electric blue and collapses; set returning to bring the figure back, after which the
// mover ends. Only Kill (0) ends it early.
class EmwMageElectroDisappear : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwMageElectroDisappear)
 public:
  EmwMageElectroDisappear() = default;
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void SetReturning(bool on) { returning = on ? 1 : 0; }

  float value = 0.0f;
  uint8_t returning = 0;
};

// Walks the figure into the scene from `offset` away, brightening it from black, or out of it along
// `offset`, with a walking bob; plays the footsteps once when made. At the end the target instance,
// if one is set, turns to `direction`. Only Kill (0) ends it early.
class EmwCCEnterMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwCCEnterMover)
 public:
  static constexpr float kSpeed = 1.2f;

  EmwCCEnterMover();
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  // The target must outlive the mover; usually it is the instance the mover is attached to.
  void SetTarget(Vyr::HierHierarchyInstance* target_, uint8_t direction_) {
    target = target_;
    direction = direction_;
  }
  void SetOffset(Vyr::Point2D<float> offset_) { offset = offset_; }
  void SetEntering(bool on) { entering = on ? 1 : 0; }

  float progress = 0.0f;
  Vyr::Point2D<float> offset{0.0f, 0.0f};
  Vyr::HierHierarchyInstance* target = nullptr;
  uint8_t direction = 0;
  uint8_t entering = 1;
};
