/*
 * Turns the progress kept by the base animation into a position target for the card. Apply derives
 * the point from the progress alone, so the elapsed time goes unused and repeated calls with the
 * same progress give the same target.
 */
#include "game/screens/battle_gui/cards/card_widget_move_anim.h"

#include "engine/app/app_hooks.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"

using Vyr::GetSetMemberProp;
using Vyr::Point2D;
using namespace DskCardWidgetAnimBaseShared;

VYR_CLASS(CardWidgetMoveAnim, CardWidgetAnimBase)

void CardWidgetMoveAnim::RegisterProperties(Vyr::CppClass* cls) {
  using A = CardWidgetMoveAnim;
  cls->AddValueProperty(new GetSetMemberProp<A, Point2D<float>>(
      "Start pos", 0, [](A& a) { return a.start; }, [](A& a, const Point2D<float>& v) { a.start = v; }));
  cls->AddValueProperty(new GetSetMemberProp<A, Point2D<float>>(
      "Destination pos", 0, [](A& a) { return a.destination; },
      [](A& a, const Point2D<float>& v) { a.destination = v; }));
}

int CardWidgetMoveAnim::Apply(CardWidget& owner, float) {
  const float t = Vyr::EaseInOutQuad(progress);
  // With x going from 100 to 300, progress 0.25 eases to 0.125 and gives 125. The height target is
  // passed back unchanged so that other code can still steer it.
  owner.MoveTo(start.x + (destination.x - start.x) * t, start.y + (destination.y - start.y) * t,
               owner.positionTarget.z, kTargetSmoothing);
  return 1;
}
