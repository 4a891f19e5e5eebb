#pragma once
// Turns the card about its vertical axis from Start to End (in turns) over its progress.
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

class CardWidget;

class DskCardYRotationAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardYRotationAnimation)
 public:
  static constexpr float kSmoothing = 0.02f;
  explicit DskCardYRotationAnimation(std::string name = "unnamed") : CardWidgetAnimBase(std::move(name)) {}
  int Apply(CardWidget& owner, float elapsed) override;

  float start = 0, end = 0;
};
