/*
 * Sets the card's rotation from the animation's progress: from 0 to 90, progress 0.5 asks for 45.
 */
#include "game/screens/battle_gui/cards/card_rotation_animation.h"

#include "game/screens/battle_gui/cards/battle_card_animations.h"

using namespace DskBattleCardAnimationsShared;

VYR_CLASS(DskCardRotationAnimation, CardWidgetAnimBase)

int DskCardRotationAnimation::Apply(CardWidget& owner, float) {
  owner.RotateTo(from + (to - from) * progress, 0, kSpinSmoothing);
  return 1;
}
