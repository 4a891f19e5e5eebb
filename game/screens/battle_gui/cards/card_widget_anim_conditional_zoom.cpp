/*
 * Follows a yes-or-no condition on the owning widget by moving progress between 0 and 1, and hands
 * the widget a new eased zoom target on each update. A pause only zeroes the factor on the step,
 * so the current target is still written.
 */
#include "game/screens/battle_gui/cards/card_widget_anim_conditional_zoom.h"

#include <algorithm>
#include <utility>

#include "engine/app/app_hooks.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

using Vyr::GetSetMemberProp;
using namespace DskCardWidgetAnimBaseShared;

VYR_CLASS(CardWidgetAnim_ConditionalZoom, CardWidgetAnimation)

void CardWidgetAnim_ConditionalZoom::RegisterProperties(Vyr::CppClass* cls) {
  using A = CardWidgetAnim_ConditionalZoom;
  cls->AddValueProperty(
      new GetSetMemberProp<A, float>("Zoom", 0, [](A& a) { return a.zoom; }, [](A& a, const float& v) { a.zoom = v; }));
}

CardWidgetAnim_ConditionalZoom::CardWidgetAnim_ConditionalZoom(std::string name)
    : CardWidgetAnimation(std::move(name)) {}

int CardWidgetAnim_ConditionalZoom::Update(Vyr::VyrTime elapsed) {
  CardWidget* owner = GetOwnerWidget();
  if (!owner) return 1;
  const float direction = condition && condition(*owner) ? kInSpeed : kOutSpeed;
  // With both factors at 1, an elapsed total of 0.25 (1 / 4) goes all the way in and about 0.17 (1
  // / 6) all the way out.
  progress = std::clamp(progress + direction * owner->animationSpeed * runFactor * static_cast<float>(elapsed),
                        0.0f, 1.0f);
  owner->ZoomTo(startZoom + (zoom - startZoom) * Vyr::EaseInOutQuad(progress), kTargetSmoothing);
  // The clamp returns exactly 0 at the lower end, so the equality test is reliable.
  if (progress == 0) {
    // Keeps this alive until the removal has returned; the group sees the change and stops.
    Vyr::StrongRef<CardWidgetAnim_ConditionalZoom> self(this);
    owner->RemoveObject(this, Vyr::VYR_GROUP_MULTIPLE);
  }
  return 1;
}
