#pragma once
// Turns the card in the screen plane from one rotation to another, linearly.
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

class DskCardRotationAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardRotationAnimation)
 public:
  explicit DskCardRotationAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  int Apply(CardWidget& owner, float elapsed) override;

  float from = 0, to = 0;
};
