#pragma once
// The base of the animations a card widget runs from its "Animations" group, and the smoothing
// they share. They draw nothing: each update writes a target (position, rotation, zoom, an
// add-on's progress) into the owner widget, whose own smoothing turns the stepped targets into
// motion.
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_animation.h"

// Progress from 0 to 1 at `rate` per second (times the owner's "Animation speed"); each update
// writes the value for the current progress through Apply.
class CardWidgetAnimBase : public CardWidgetAnimation {
  VYR_DECLARE_CLASS(CardWidgetAnimBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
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

namespace DskCardWidgetAnimBaseShared {

constexpr float kTargetSmoothing = 0.1f;

}  // namespace DskCardWidgetAnimBaseShared
