#pragma once
// Straightens the card, lifts it and then burns it with an exhaust animation.
#include <string>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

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
