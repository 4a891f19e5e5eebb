/*
 * Creates the web overlay when first applied, puts it among the card's add-ons and then feeds it
 * the base animation's progress. The overlay stays on the card after the animation has gone, since
 * nothing here removes it.
 */
#include "game/screens/battle_gui/cards/card_widget_web_appear_anim.h"

#include <cstdint>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "game/screens/battle_gui/cards/card_web_widget.h"

namespace {
// The first web look goes with the attack, influence and skill frames.
int32_t WebVariantFor(int32_t frameKind) {
  return frameKind == CardFrameKind::kAttack || frameKind == CardFrameKind::kInfluence ||
                 frameKind == CardFrameKind::kSkill
             ? 0
             : 1;
}
}  // namespace

VYR_CLASS(CardWidgetWebAppearAnim, CardWidgetAnimBase)

CardWidgetWebAppearAnim::CardWidgetWebAppearAnim(std::string name) : CardWidgetAnimBase(std::move(name)) {
  rate = 1.5f;
  removeWhenFinished = true;
}

DskCardWebWidget* CardWidgetWebAppearAnim::GetOverlay() const { return overlay.GetAs<DskCardWebWidget>(); }

int CardWidgetWebAppearAnim::Apply(CardWidget& owner, float) {
  DskCardWebWidget* web = GetOverlay();
  // The overlay is looked up through the weak reference on each call, so if it has died meanwhile
  // a new one is made and continues at the current progress.
  if (!web) {
    // This strong reference keeps the new overlay alive until the card's group has it; the weak
    // member alone could not.
    Vyr::StrongRef<DskCardWebWidget> made(new DskCardWebWidget("web"));
    made->Init(WebVariantFor(owner.frameKind));
    made->SetAppearProgress(0);
    owner.InsertObject(made.Get(), CardWidget::ADDONS_UNDER_TEXT, 1);
    overlay = made.Get();
    web = made.Get();
  }
  web->SetAppearProgress(progress);
  return 1;
}
