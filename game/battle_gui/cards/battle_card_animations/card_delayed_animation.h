#pragma once
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "game/battle_gui/cards/card_widget.h"
#include "game/battle_gui/cards/card_widget_anim_base/card_widget_anim_base.h"

// Starts the held animation (inserts it into the owner's "Animations" group) once its delay is up.
class DskCardDelayedAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardDelayedAnimation)
 public:
  explicit DskCardDelayedAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  // Removes itself once it has started the animation.
  DskCardDelayedAnimation(float delay, CardWidgetAnimation* toStart);
  int Apply(CardWidget& owner, float elapsed) override;

  Vyr::StrongRef<CardWidgetAnimation> animation;
};
