#pragma once
// The battle's card animations: a delay before another animation, the card leaving the screen,
// a call at a set time, the card burning up (in place or after rising), a curved flight, and two
// spins. Each adds only what its Apply writes into the card widget.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

// Starts the held animation (inserts it into the owner's "Animations" group) once its delay is up.
class DskCardDelayedAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardDelayedAnimation)
 public:
  explicit DskCardDelayedAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  // Removes itself once it has started the animation.
  DskCardDelayedAnimation(float delay, CardWidgetAnimation* toStart);
  int Apply(CardWidget& owner, float elapsed) override;

  Vyr::StrongRef<CardWidgetAnimation> animation;
};

// Detaches the owner from all its parents at its end.
class DskCardDestroyAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardDestroyAnimation)
 public:
  explicit DskCardDestroyAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  int Apply(CardWidget& owner, float elapsed) override;
};

// Calls the function with the owner at its end.
class DskCardFunctionAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardFunctionAnimation)
 public:
  using Function = std::function<void(CardWidget*)>;
  explicit DskCardFunctionAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  // Removes itself once finished.
  DskCardFunctionAnimation(Function call, float delay);
  int Apply(CardWidget& owner, float elapsed) override;

  Function function;
};

// Sets the card on fire with a sound, hides it in the flames and removes it at the end.
class DskCardExhaustAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardExhaustAnimation)
 public:
  static constexpr const char* kEffect = "effects\\card_exhaust_fx.vyr";
  static constexpr const char* kSound = "sound_emw\\monst_misc\\fire_death.ogg";
  static constexpr float kDefaultRate = 0.4f;
  // The flames' size relative to the card's zoom target.
  static constexpr float kFlameScale = 1.85f;
  // Where the card vanishes inside the flames.
  static constexpr float kHideProgress = 0.17f;

  explicit DskCardExhaustAnimation(std::string name);
  int Apply(CardWidget& owner, float elapsed) override;

  float lastProgress = 0;
  bool started = false;
};

// Straightens the card, lifts it and then burns it with an exhaust animation.
class DskCardMoveAndExhaustAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardMoveAndExhaustAnimation)
 public:
  static constexpr float kRise = 96.0f;
  static constexpr float kRiseSeconds = 0.5f;

  explicit DskCardMoveAndExhaustAnimation(std::string name);
  int Apply(CardWidget& owner, float elapsed) override;

  float lastProgress = 0;
  bool started = false;
};

// Moves the card along a quadratic Bézier curve from start over control to end.
class DskCardFlightAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardFlightAnimation)
 public:
  static constexpr float kMinSeconds = 0.35f;
  // Pixels per second across the screen.
  static constexpr float kSpeed = 2000.0f;

  explicit DskCardFlightAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  // The control point lies two thirds of the way along, bent up (negative) or down by a random
  // amount in the bend range, and further up the wider the flight; the duration follows the width.
  DskCardFlightAnimation(float startX, float startY, float endX, float endY, int32_t bendMin, int32_t bendMax);
  // The bend drawn from `random`: a flight outside a battle draws from the presentation generator.
  DskCardFlightAnimation(float startX, float startY, float endX, float endY, int32_t bendMin, int32_t bendMax,
                         Vyr::RandomEngine& random);
  int Apply(CardWidget& owner, float elapsed) override;
  // The curve's point at progress p.
  Vyr::Point2D<float> PointAt(float p) const;

  Vyr::Point2D<float> start{0, 0}, control{0, 0}, end{0, 0};
};

// Turns the card in the screen plane from one rotation to another, linearly.
class DskCardRotationAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardRotationAnimation)
 public:
  explicit DskCardRotationAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  int Apply(CardWidget& owner, float elapsed) override;

  float from = 0, to = 0;
};

// Flips the card about its vertical axis after a start delay, easing out with an overshoot or
// cubically.
class DskCardFrameRotationAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardFrameRotationAnimation)
 public:
  explicit DskCardFrameRotationAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  int Update(Vyr::VyrTime elapsed) override;
  int Apply(CardWidget& owner, float elapsed) override;

  float from = 1.0f, to = 0;
  float startDelay = 0;
  float delayElapsed = 0;
  int32_t cubic = 0;
};
