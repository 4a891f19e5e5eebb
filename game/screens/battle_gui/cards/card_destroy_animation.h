#pragma once
// Detaches the owner from all its parents at its end.
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

class DskCardDestroyAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardDestroyAnimation)
 public:
  explicit DskCardDestroyAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  int Apply(CardWidget& owner, float elapsed) override;
};
