/*
 * Runs the timing that card animations share and the move, tilt and zoom built on it. Update
 * advances progress and calls Apply, which eases the progress, computes a value and hands it to
 * the owner as a target. A finished animation stays in its group unless it is marked for removal.
 * The registration functions expose timing and end points as properties.
 */
#include "game/battle_gui/cards/card_widget_animations.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app_hooks.h"
#include "engine/core/property.h"

using Vyr::GetSetMemberProp;
using Vyr::Point2D;

namespace {

constexpr float kTargetSmoothing = 0.1f;

void RegisterAnimBaseProperties(Vyr::CppClass* cls) {
  using A = CardWidgetAnimBase;
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Progress", Vyr::ValueProperty::FLAG_READ_ONLY, [](A& a) { return a.progress; }));
  // The duration is stored as a rate, so setting 0 or less reads back as about 0.0001.
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Duration", 0, [](A& a) { return a.GetDuration(); }, [](A& a, const float& v) { a.SetDuration(v); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Restart", [](A& a) { a.Restart(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Stop", [](A& a) { a.Stop(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Skip", [](A& a) { a.Skip(); }));
}

template <class A>
Vyr::Object* Named(const char* name) {
  // Building a std::string from a null pointer is undefined, so a missing name becomes an empty
  // one.
  return new A(name ? name : "");
}
template <class A>
Vyr::RefObj* Unnamed() {
  return new A("unnamed");
}

void RegisterMoveProperties(Vyr::CppClass* cls) {
  using A = CardWidgetMoveAnim;
  cls->AddValueProperty(new GetSetMemberProp<A, Point2D<float>>(
      "Start pos", 0, [](A& a) { return a.start; }, [](A& a, const Point2D<float>& v) { a.start = v; }));
  cls->AddValueProperty(new GetSetMemberProp<A, Point2D<float>>(
      "Destination pos", 0, [](A& a) { return a.destination; },
      [](A& a, const Point2D<float>& v) { a.destination = v; }));
}

void RegisterTiltProperties(Vyr::CppClass* cls) {
  using A = CardWidgetTiltAnim;
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Start tilt", 0, [](A& a) { return a.startTilt; }, [](A& a, const float& v) { a.startTilt = v; }));
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Max tilt", 0, [](A& a) { return a.maxTilt; }, [](A& a, const float& v) { a.maxTilt = v; }));
}

void RegisterZoomProperties(Vyr::CppClass* cls) {
  using A = CardWidgetZoomAnim;
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Start zoom", 0, [](A& a) { return a.startZoom; }, [](A& a, const float& v) { a.startZoom = v; }));
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "End zoom", 0, [](A& a) { return a.endZoom; }, [](A& a, const float& v) { a.endZoom = v; }));
}

}  // namespace

// Both factories are null because Apply is pure virtual and the base cannot be created on its own.
VYR_IMPLEMENT_CLASS(CardWidgetAnimBase, "CardWidgetAnimBase", nullptr, nullptr, nullptr, &RegisterAnimBaseProperties,
                    VYR_BASE(CardWidgetAnimBase, CardWidgetAnimation))
VYR_IMPLEMENT_CLASS(CardWidgetMoveAnim, "CardWidgetMoveAnim", &Named<CardWidgetMoveAnim>,
                    &Unnamed<CardWidgetMoveAnim>, nullptr, &RegisterMoveProperties,
                    VYR_BASE(CardWidgetMoveAnim, CardWidgetAnimBase))
VYR_IMPLEMENT_CLASS(CardWidgetTiltAnim, "CardWidgetTiltAnim", &Named<CardWidgetTiltAnim>,
                    &Unnamed<CardWidgetTiltAnim>, nullptr, &RegisterTiltProperties,
                    VYR_BASE(CardWidgetTiltAnim, CardWidgetAnimBase))
VYR_IMPLEMENT_CLASS(CardWidgetZoomAnim, "CardWidgetZoomAnim", &Named<CardWidgetZoomAnim>,
                    &Unnamed<CardWidgetZoomAnim>, nullptr, &RegisterZoomProperties,
                    VYR_BASE(CardWidgetZoomAnim, CardWidgetAnimBase))

int CardWidgetAnimBase::Update(Vyr::VyrTime elapsed) {
  CardWidget* owner = GetOwnerWidget();
  if (progress < 1.0f) {
    // With rate 0.5, speed factor 1 and 0.1 elapsed, progress grows by 0.05. The clamp makes it
    // end at exactly 1, and Apply still runs in that update, so the end value is written. Stop
    // sets 1 directly and bypasses that last write, while Skip stays just below 1 to get it. While
    // paused, the current value is written again on each update.
    if (!paused) progress = std::clamp(progress + GetSpeedFactor() * rate * static_cast<float>(elapsed), 0.0f, 1.0f);
    // Apply returns 0 when it has changed the owner's groups, and that is passed on at once
    // without touching this object again. Without an owner, progress still advances.
    if (owner && Apply(*owner, static_cast<float>(elapsed)) == 0) return 0;
    return 1;
  }
  // Reached on the update after the last Apply. An animation not marked for removal idles here and
  // can be run again with Restart.
  if (removeWhenFinished && owner) {
    // Keeps this alive until the removal has returned.
    Vyr::StrongRef<CardWidgetAnimBase> self(this);
    owner->RemoveObject(this, Vyr::VYR_GROUP_MULTIPLE);
    return 0;
  }
  return 1;
}

int CardWidgetMoveAnim::Apply(CardWidget& owner, float) {
  const float t = Vyr::EaseInOutQuad(progress);
  // The height keeps its present target, so only x and y move. From x 100 to 300, half progress
  // gives 200.
  owner.MoveTo(start.x + (destination.x - start.x) * t, start.y + (destination.y - start.y) * t,
               owner.positionTarget.z, kTargetSmoothing);
  return 1;
}

int CardWidgetTiltAnim::Apply(CardWidget& owner, float) {
  // Folds progress into a rise and fall: 0 gives 0, 0.25 gives 0.5, 0.5 gives 1, and 1 gives 0
  // again. The animation therefore ends on startTilt, also after Skip.
  const float out = Vyr::EaseInOutQuad(1.0f - std::fabs(2.0f * progress - 1.0f));
  owner.RotateTo(owner.rotationTarget.x, startTilt + (maxTilt - startTilt) * out, kTargetSmoothing);
  return 1;
}

int CardWidgetZoomAnim::Apply(CardWidget& owner, float) {
  // Going from 1 to 1.5, the target is 1.25 at half progress.
  owner.ZoomTo(startZoom + (endZoom - startZoom) * Vyr::EaseInOutQuad(progress), kTargetSmoothing);
  return 1;
}
