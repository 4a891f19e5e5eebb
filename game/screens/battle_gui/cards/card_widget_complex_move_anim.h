#pragma once
// A card flying from one place to another: on its first update it starts a move, a tilt against
// the direction of flight and a zoom out, and once 0.4 of the way it zooms back in. The children
// carry its tag, through which it pauses, resumes, stops and skips them.
#include <cstdint>
#include <string>

#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"
#include "game/screens/battle_gui/cards/card_widget_animation.h"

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
