/*
 * Turns the base animation's progress into a zoom target for the card. The zoom depends only on
 * the progress, not on the elapsed time, and with the default values the card stays at zoom 1.
 */
#include "game/screens/battle_gui/cards/card_widget_zoom_anim.h"

#include "engine/app/app_hooks.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"

using Vyr::GetSetMemberProp;
using namespace DskCardWidgetAnimBaseShared;

VYR_CLASS(CardWidgetZoomAnim, CardWidgetAnimBase)

void CardWidgetZoomAnim::RegisterProperties(Vyr::CppClass* cls) {
  using A = CardWidgetZoomAnim;
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Start zoom", 0, [](A& a) { return a.startZoom; }, [](A& a, const float& v) { a.startZoom = v; }));
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "End zoom", 0, [](A& a) { return a.endZoom; }, [](A& a, const float& v) { a.endZoom = v; }));
}

int CardWidgetZoomAnim::Apply(CardWidget& owner, float) {
  // From 1.0 to 0.6, progress 0.5 gives 0.8, while progress 0.25 eases to 0.125 and gives 0.95.
  owner.ZoomTo(startZoom + (endZoom - startZoom) * Vyr::EaseInOutQuad(progress), kTargetSmoothing);
  return 1;
}
