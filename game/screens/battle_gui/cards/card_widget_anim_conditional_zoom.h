#pragma once
// A zoom that follows a condition, such as a hover: in while it holds, out while it does not, and
// gone once all the way out.
#include <functional>
#include <string>

#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_animation.h"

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
