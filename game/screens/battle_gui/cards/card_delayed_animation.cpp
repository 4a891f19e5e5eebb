/*
 * Leaves the card alone until progress reaches 1, then hands it the held animation.
 */
#include "game/screens/battle_gui/cards/card_delayed_animation.h"

VYR_CLASS(DskCardDelayedAnimation, CardWidgetAnimBase)

DskCardDelayedAnimation::DskCardDelayedAnimation(float delay, CardWidgetAnimation* toStart)
    : CardWidgetAnimBase("delayed animation"), animation(toStart) {
  SetDuration(delay);
  removeWhenFinished = true;
}

int DskCardDelayedAnimation::Apply(CardWidget& owner, float) {
  if (progress < 1.0f || !animation) return 1;
  // Empties the member, so a further Apply stops at the guard above.
  Vyr::StrongRef<CardWidgetAnimation> started = std::move(animation);
  owner.InsertObject(started.Get(), CardWidget::ANIMATIONS, 1);
  return 0;
}
