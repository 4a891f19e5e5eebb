/*
 * Flies a card widget to a destination by starting separate move, tilt and zoom animations in the
 * widget's animation group. The object itself only advances a progress value and decides when to
 * launch them. Every child carries this object's tag, and pausing, resuming, stopping and skipping
 * find the children through it, so no pointers to them are kept.
 */
#include "game/screens/battle_gui/cards/card_widget_complex_move_anim.h"

#include <utility>
#include <vector>

#include "engine/app/app_hooks.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/screens/battle_gui/cards/card_widget_move_anim.h"
#include "game/screens/battle_gui/cards/card_widget_tilt_anim.h"
#include "game/screens/battle_gui/cards/card_widget_zoom_anim.h"

using Vyr::GetSetMemberProp;
using Vyr::Point2D;
using namespace DskCardWidgetAnimBaseShared;

VYR_CLASS(CardWidgetComplexMoveAnim, CardWidgetAnimation)

void CardWidgetComplexMoveAnim::RegisterProperties(Vyr::CppClass* cls) {
  using A = CardWidgetComplexMoveAnim;
  cls->AddValueProperty(new GetSetMemberProp<A, Point2D<float>>(
      "Start pos", 0, [](A& a) { return a.start; }, [](A& a, const Point2D<float>& v) { a.start = v; }));
  cls->AddValueProperty(new GetSetMemberProp<A, Point2D<float>>(
      "Destination pos", 0, [](A& a) { return a.destination; },
      [](A& a, const Point2D<float>& v) { a.destination = v; }));
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Duration", 0, [](A& a) { return a.GetDuration(); }, [](A& a, const float& v) { a.SetDuration(v); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Restart", [](A& a) { a.Restart(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Stop", [](A& a) { a.Stop(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Skip", [](A& a) { a.Skip(); }));
}

// The mask leaves 31 bits, so the tag is never negative as a signed number.
CardWidgetComplexMoveAnim::CardWidgetComplexMoveAnim(std::string name)
    : CardWidgetAnimation(std::move(name)), tag(static_cast<int32_t>(Vyr::VisualRandomEngine().Next() & 0x7FFFFFFFu)) {}

void CardWidgetComplexMoveAnim::Launch(CardWidget& owner, CardWidgetAnimBase* child, float childRate) {
  // The child comes straight from new; this reference holds it until the group has taken its own.
  Vyr::StrongRef<CardWidgetAnimBase> held(child);
  child->rate = childRate;
  child->removeWhenFinished = true;
  child->AddTag(tag);
  owner.InsertObject(child, CardWidget::ANIMATIONS, 1);
}

int CardWidgetComplexMoveAnim::Update(Vyr::VyrTime elapsed) {
  CardWidget* owner = GetOwnerWidget();
  // Once progress reaches 1 the object stays in the group and idles, ready for a restart.
  if (paused || progress >= 1.0f || !owner) return 1;
  const float old = progress;
  progress = old + owner->animationSpeed * rate * static_cast<float>(elapsed);
  // Progress alone is not enough: an update with no elapsed time leaves it at 0, and the next one
  // would launch a second set.
  if (old == 0 && !launched_) {
    launched_ = true;
    auto* move = new CardWidgetMoveAnim("move");
    move->start = start;
    move->destination = destination;
    Launch(*owner, move, rate);
    auto* tilt = new CardWidgetTiltAnim("tilt");
    tilt->startTilt = 0;
    // Leaning against the direction of flight.
    tilt->maxTilt = destination.x > start.x ? -kTilt : kTilt;
    Launch(*owner, tilt, rate);
    auto* zoom = new CardWidgetZoomAnim("zoom");
    zoom->startZoom = 1.0f;
    zoom->endZoom = kZoomOut;
    // The outward zoom gets the time progress needs to reach kZoomBackAt, so at a rate of 2 it
    // lasts kZoomBackAt / 2.
    Launch(*owner, zoom, CardWidgetAnimBase::RateFor(kZoomBackAt / rate));
    return 0;
  }
  // Old and new progress lie on either side of the mark in one step at most, so the zoom back is
  // not launched twice.
  if (old <= kZoomBackAt && progress > kZoomBackAt) {
    auto* zoom = new CardWidgetZoomAnim("zoom");
    // Starts from the widget's present target, so the way back joins on without a jump. It gets
    // the time left: at progress 0.6 and rate 2, 0.4 / 2 = 0.2.
    zoom->startZoom = owner->zoomTarget;
    zoom->endZoom = 1.0f;
    Launch(*owner, zoom, CardWidgetAnimBase::RateFor((1.0f - progress) / rate));
    return 0;
  }
  return 1;
}

template <class Op>
void CardWidgetComplexMoveAnim::ForEachChild(Op op) {
  CardWidget* owner = GetOwnerWidget();
  if (!owner) return;
  std::vector<Vyr::Object*> members;
  owner->EnumObjects(CardWidget::ANIMATIONS, members);
  // Collected under strong references before the first call, so an operation may remove children
  // from the group without upsetting the loop or deleting one still to come.
  std::vector<Vyr::StrongRef<CardWidgetAnimation>> children;
  for (Vyr::Object* member : members) {
    auto* anim = Vyr::Cast<CardWidgetAnimation>(member);
    // Never itself, should it carry its own tag: the call would come straight back here.
    if (anim && anim != this && anim->tags.count(tag)) children.emplace_back(anim);
  }
  for (const auto& child : children) op(*child);
}

void CardWidgetComplexMoveAnim::Pause() {
  // Stops this object's own progress too; otherwise the zoom back could be launched while the
  // other children stand still.
  paused = true;
  ForEachChild([](CardWidgetAnimation& child) { child.Pause(); });
}

void CardWidgetComplexMoveAnim::Resume() {
  paused = false;
  ForEachChild([](CardWidgetAnimation& child) { child.Resume(); });
}

// Ends the flight where it is: the widget's targets are not moved to the destination, as Skip
// does.
void CardWidgetComplexMoveAnim::Stop() {
  ForEachChild([](CardWidgetAnimation& child) { child.Stop(); });
  progress = 1.0f;
}

void CardWidgetComplexMoveAnim::Skip() {
  // Stopped, not skipped, because the first zoom aims at kZoomOut and not at 1. The end state is
  // written below instead: destination, no tilt, normal zoom, with the z position and x rotation
  // keeping their targets.
  ForEachChild([](CardWidgetAnimation& child) { child.Stop(); });
  if (CardWidget* owner = GetOwnerWidget()) {
    owner->MoveTo(destination.x, destination.y, owner->positionTarget.z, kTargetSmoothing);
    owner->RotateTo(owner->rotationTarget.x, 0, kTargetSmoothing);
    owner->ZoomTo(1.0f, kTargetSmoothing);
  }
  progress = 1.0f;
}

void CardWidgetComplexMoveAnim::Restart() {
  // Must come first: it halts children of the earlier run, which share the tag, and leaves
  // progress at 1, which the next line resets. With launched_ still set, the next update would
  // start no children.
  Stop();
  progress = 0;
  launched_ = false;
}
