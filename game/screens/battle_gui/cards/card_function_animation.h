#pragma once
// Calls the function with the owner at its end.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

class DskCardFunctionAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardFunctionAnimation)
 public:
  using Function = std::function<void(CardWidget*)>;
  explicit DskCardFunctionAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  // Removes itself once finished.
  DskCardFunctionAnimation(Function call, float delay);
  int Apply(CardWidget& owner, float elapsed) override;

  Function function;
};
