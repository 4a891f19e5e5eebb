/*
 * Gives the card a turn interpolated linearly between the two ends by the animation's progress,
 * smoothed by kSmoothing.
 */
#include "game/screens/common/card_y_rotation_animation.h"

#include "engine/core/property.h"
#include "game/screens/battle_gui/cards/card_widget.h"

VYR_CLASS(DskCardYRotationAnimation, CardWidgetAnimBase)

int DskCardYRotationAnimation::Apply(CardWidget& owner, float) {
  owner.RotateTo(0, start + (end - start) * progress, kSmoothing);
  return 1;
}
