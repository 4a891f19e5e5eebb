#pragma once
// Starts the held animation (inserts it into the owner's "Animations" group) once its delay is up.
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"
#include "game/screens/battle_gui/cards/card_widget_animation.h"

class DskCardDelayedAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardDelayedAnimation)
 public:
  explicit DskCardDelayedAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  // Removes itself once it has started the animation.
  DskCardDelayedAnimation(float delay, CardWidgetAnimation* toStart);
  int Apply(CardWidget& owner, float elapsed) override;

  Vyr::StrongRef<CardWidgetAnimation> animation;
};
