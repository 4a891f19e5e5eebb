#pragma once
// Flips the card about its vertical axis after a start delay, easing out with an overshoot or
// cubically.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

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
