/*
 * Turns the base animation's progress into a tilt target that rises to the maximum and returns to
 * the start within one run.
 */
#include "game/screens/battle_gui/cards/card_widget_tilt_anim.h"

#include <cmath>

#include "engine/app/app_hooks.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"

using Vyr::GetSetMemberProp;
using namespace DskCardWidgetAnimBaseShared;

VYR_CLASS(CardWidgetTiltAnim, CardWidgetAnimBase)

void CardWidgetTiltAnim::RegisterProperties(Vyr::CppClass* cls) {
  using A = CardWidgetTiltAnim;
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Start tilt", 0, [](A& a) { return a.startTilt; }, [](A& a, const float& v) { a.startTilt = v; }));
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Max tilt", 0, [](A& a) { return a.maxTilt; }, [](A& a, const float& v) { a.maxTilt = v; }));
}

int CardWidgetTiltAnim::Apply(CardWidget& owner, float) {
  // Folds the progress into a ramp up and down: 0 gives 0, 0.25 gives 0.5, 0.5 gives 1 and 1 gives
  // 0 again.
  const float out = Vyr::EaseInOutQuad(1.0f - std::fabs(2.0f * progress - 1.0f));
  // Only the second angle is animated; the first keeps its current target.
  owner.RotateTo(owner.rotationTarget.x, startTilt + (maxTilt - startTilt) * out, kTargetSmoothing);
  return 1;
}
