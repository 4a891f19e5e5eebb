/*
 * Does nothing to the card until progress reaches 1, then detaches it.
 */
#include "game/screens/battle_gui/cards/card_destroy_animation.h"

VYR_CLASS(DskCardDestroyAnimation, CardWidgetAnimBase)

int DskCardDestroyAnimation::Apply(CardWidget& owner, float) {
  if (progress < 1.0f) return 1;
  owner.DetachFromParents();
  return 0;
}
