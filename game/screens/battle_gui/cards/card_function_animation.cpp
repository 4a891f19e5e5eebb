#include "game/screens/battle_gui/cards/card_function_animation.h"

VYR_CLASS(DskCardFunctionAnimation, CardWidgetAnimBase)

DskCardFunctionAnimation::DskCardFunctionAnimation(Function call, float delay)
    : CardWidgetAnimBase("function"), function(std::move(call)) {
  // A delay of 0 or less counts as the shortest one rather than dividing by it.
  SetDuration(delay);
  removeWhenFinished = true;
}

int DskCardFunctionAnimation::Apply(CardWidget& owner, float) {
  if (progress < 1.0f) return 1;
  if (function) function(&owner);
  return 0;
}
