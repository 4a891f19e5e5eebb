/*
 * Looks for the card's web overlay once, drives its disappearance from the base animation's
 * progress and takes it off the card at the end.
 */
#include "game/screens/battle_gui/cards/card_widget_web_disappear_anim.h"

#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "game/screens/battle_gui/cards/card_web_widget.h"

VYR_CLASS(CardWidgetWebDisappearAnim, CardWidgetAnimBase)

CardWidgetWebDisappearAnim::CardWidgetWebDisappearAnim(std::string name) : CardWidgetAnimBase(std::move(name)) {
  rate = 1.0f;
  removeWhenFinished = true;
}

DskCardWebWidget* CardWidgetWebDisappearAnim::GetOverlay() const { return overlay.GetAs<DskCardWebWidget>(); }

int CardWidgetWebDisappearAnim::Apply(CardWidget& owner, float) {
  // The flag limits the search to the first call, so a web added later is not picked up by an
  // animation already running.
  if (!lookedUp) {
    lookedUp = true;
    overlay = owner.FindObject(nullptr, DskCardWebWidget::StaticClass(), CardWidget::ADDONS_UNDER_TEXT);
    if (!overlay.IsAlive()) Skip();
  }
  if (DskCardWebWidget* web = GetOverlay()) {
    web->SetDisappearProgress(progress);
    // The overlay gets its final progress before it is removed from the group it was found in.
    if (progress >= 1.0f) owner.RemoveObject(web, CardWidget::ADDONS_UNDER_TEXT);
  }
  return 1;
}
