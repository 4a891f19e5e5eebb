/*
 * Links an animation to the card widget that holds it by walking the parent links, and reads the
 * speed from that widget on each call.
 */
#include "game/screens/battle_gui/cards/card_widget_animation.h"

#include "engine/core/property.h"
#include "game/screens/battle_gui/cards/card_widget.h"

VYR_CLASS(CardWidgetAnimation, Vyr::Object)

CardWidget* CardWidgetAnimation::GetOwnerWidget() {
  for (const Vyr::ParentLink* link = FirstParentLink(); link; link = link->next)
    if (auto* widget = Vyr::Cast<CardWidget>(link->parent)) return widget;
  return nullptr;
}

float CardWidgetAnimation::GetSpeedFactor() {
  CardWidget* owner = GetOwnerWidget();
  return owner ? owner->animationSpeed : 1.0f;
}
