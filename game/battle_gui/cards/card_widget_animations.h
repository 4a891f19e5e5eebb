#pragma once
// Animations a card widget runs from its "Animations" group. They draw nothing: each update writes
// a target (position, rotation, zoom, an add-on's progress) into the owner widget, whose own
// smoothing turns the stepped targets into motion.
#include <cstdint>

#include "engine/core/geometry.h"
#include "game/battle_gui/cards/card_widget.h"

// Progress from 0 to 1 at `rate` per second (times the owner's "Animation speed"); each update
// writes the value for the current progress through Apply.
class CardWidgetAnimBase : public CardWidgetAnimation {
  VYR_DECLARE_CLASS(CardWidgetAnimBase)
 public:
  // 0.99999988: the second float below 1, so that the next update still applies the final value.
  static constexpr float kSkipProgress = 0.99999988f;
  static constexpr float kMinDuration = 0.0001f;

  using CardWidgetAnimation::CardWidgetAnimation;
  int Update(Vyr::VyrTime elapsed) override;
  void Pause() override { paused = true; }
  void Resume() override { paused = false; }
  void Stop() override { progress = 1.0f; }
  void Skip() override { progress = kSkipProgress; }
  virtual void Restart() { progress = 0; }
  // Writes the animated value into the owner; 0 when it changed the owner's groups.
  virtual int Apply(CardWidget& owner, float elapsed) = 0;

  float GetDuration() const { return 1.0f / rate; }
  // A duration of 0 or less counts as the shortest one.
  void SetDuration(float seconds) { rate = RateFor(seconds); }
  static float RateFor(float seconds) { return 1.0f / (seconds <= 0 ? kMinDuration : seconds); }

  float rate = 1.0f;
  float progress = 0;
  bool paused = false;
  bool removeWhenFinished = false;
};

class CardWidgetMoveAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetMoveAnim)
 public:
  using CardWidgetAnimBase::CardWidgetAnimBase;
  int Apply(CardWidget& owner, float elapsed) override;

  Vyr::Point2D<float> start{0, 0}, destination{0, 0};
};

// Tilts out to the maximum at half way and back.
class CardWidgetTiltAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetTiltAnim)
 public:
  using CardWidgetAnimBase::CardWidgetAnimBase;
  int Apply(CardWidget& owner, float elapsed) override;

  float startTilt = 0;
  float maxTilt = 0.03125f;
};

class CardWidgetZoomAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetZoomAnim)
 public:
  using CardWidgetAnimBase::CardWidgetAnimBase;
  int Apply(CardWidget& owner, float elapsed) override;

  float startZoom = 1.0f;
  float endZoom = 1.0f;
};
