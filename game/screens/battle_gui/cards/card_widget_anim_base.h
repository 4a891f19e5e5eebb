#pragma once
// Animations a card widget runs from its "Animations" group. They draw nothing: each update writes
// a target (position, rotation, zoom, an add-on's progress) into the owner widget, whose own
// smoothing turns the stepped targets into motion.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "game/screens/battle_gui/cards/card_widget.h"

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

class CardWidgetMoveAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetMoveAnim)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using CardWidgetAnimBase::CardWidgetAnimBase;
  int Apply(CardWidget& owner, float elapsed) override;

  Vyr::Point2D<float> start{0, 0}, destination{0, 0};
};

// Tilts out to the maximum at half way and back.
class CardWidgetTiltAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetTiltAnim)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using CardWidgetAnimBase::CardWidgetAnimBase;
  int Apply(CardWidget& owner, float elapsed) override;

  float startTilt = 0;
  float maxTilt = 0.03125f;
};

class CardWidgetZoomAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetZoomAnim)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using CardWidgetAnimBase::CardWidgetAnimBase;
  int Apply(CardWidget& owner, float elapsed) override;

  float startZoom = 1.0f;
  float endZoom = 1.0f;
};

class DskCardWebWidget;

// Brings the web over the card: makes the overlay on its first update (the second web look for
// cards drawn without the attack, influence and skill frames) and drives its appearance.
class CardWidgetWebAppearAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetWebAppearAnim)
 public:
  explicit CardWidgetWebAppearAnim(std::string name = "unnamed");
  int Apply(CardWidget& owner, float elapsed) override;
  DskCardWebWidget* GetOverlay() const;

  // Held weakly: the card's add-on group owns the overlay.
  Vyr::WeakRef overlay;
};

class DskCardWebWidget;

// Takes the card's web away; a card without one has nothing to animate and the animation skips.
class CardWidgetWebDisappearAnim : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(CardWidgetWebDisappearAnim)
 public:
  explicit CardWidgetWebDisappearAnim(std::string name = "unnamed");
  int Apply(CardWidget& owner, float elapsed) override;
  DskCardWebWidget* GetOverlay() const;

  Vyr::WeakRef overlay;
  bool lookedUp = false;
};

// A card flying from one place to another: on its first update it starts a move, a tilt against
// the direction of flight and a zoom out, and once 0.4 of the way it zooms back in. The children
// carry its tag, through which it pauses, resumes, stops and skips them.
class CardWidgetComplexMoveAnim : public CardWidgetAnimation {
  VYR_DECLARE_CLASS(CardWidgetComplexMoveAnim)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kTilt = 0.06f;
  static constexpr float kZoomOut = 0.6f;
  static constexpr float kZoomBackAt = 0.4f;

  explicit CardWidgetComplexMoveAnim(std::string name = "unnamed");
  int Update(Vyr::VyrTime elapsed) override;
  void Pause() override;
  void Resume() override;
  void Stop() override;
  // Stops the children and sets the owner's targets to where the flight ends.
  void Skip() override;
  void Restart();

  float GetDuration() const { return 1.0f / rate; }
  void SetDuration(float seconds) { rate = CardWidgetAnimBase::RateFor(seconds); }

  int32_t tag = 0;
  Vyr::Point2D<float> start{0, 0}, destination{0, 0};
  float rate = 1.0f;
  float progress = 0;
  bool paused = false;

 private:
  // Inserts a child tagged with this flight's tag that leaves the owner once finished.
  void Launch(CardWidget& owner, CardWidgetAnimBase* child, float childRate);
  // Calls `op` on every other animation of the owner that carries this flight's tag.
  template <class Op>
  void ForEachChild(Op op);

  // An update that leaves the progress at 0 (no time, or an owner at speed 0) must not start a
  // second set of children on the next one.
  bool launched_ = false;
};

// A zoom that follows a condition, such as a hover: in while it holds, out while it does not, and
// gone once all the way out.
class CardWidgetAnim_ConditionalZoom : public CardWidgetAnimation {
  VYR_DECLARE_CLASS(CardWidgetAnim_ConditionalZoom)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kInSpeed = 4.0f;
  static constexpr float kOutSpeed = -6.0f;

  explicit CardWidgetAnim_ConditionalZoom(std::string name = "unnamed");
  int Update(Vyr::VyrTime elapsed) override;
  void Pause() override { runFactor = 0; }
  void Resume() override { runFactor = 1.0f; }
  void Stop() override {
    runFactor = 0;
    progress = 0;
  }
  void Skip() override { progress = 1.0f; }

  // Set by the owner of the animation; without one the zoom only goes out.
  std::function<bool(CardWidget&)> condition;
  float startZoom = 1.0f;
  float zoom = 1.0f;
  float progress = 0;
  float runFactor = 1.0f;
};
