#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/app_hooks.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/screens/battle_gui/cards/card_web_widget.h"

using Vyr::GetSetMemberProp;
using Vyr::Point2D;

namespace {

constexpr float kTargetSmoothing = 0.1f;

}  // namespace

void CardWidgetAnimBase::RegisterProperties(Vyr::CppClass* cls) {
  using A = CardWidgetAnimBase;
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Progress", Vyr::ValueProperty::FLAG_READ_ONLY, [](A& a) { return a.progress; }));
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Duration", 0, [](A& a) { return a.GetDuration(); }, [](A& a, const float& v) { a.SetDuration(v); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Restart", [](A& a) { a.Restart(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Stop", [](A& a) { a.Stop(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Skip", [](A& a) { a.Skip(); }));
}

void CardWidgetMoveAnim::RegisterProperties(Vyr::CppClass* cls) {
  using A = CardWidgetMoveAnim;
  cls->AddValueProperty(new GetSetMemberProp<A, Point2D<float>>(
      "Start pos", 0, [](A& a) { return a.start; }, [](A& a, const Point2D<float>& v) { a.start = v; }));
  cls->AddValueProperty(new GetSetMemberProp<A, Point2D<float>>(
      "Destination pos", 0, [](A& a) { return a.destination; },
      [](A& a, const Point2D<float>& v) { a.destination = v; }));
}

void CardWidgetTiltAnim::RegisterProperties(Vyr::CppClass* cls) {
  using A = CardWidgetTiltAnim;
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Start tilt", 0, [](A& a) { return a.startTilt; }, [](A& a, const float& v) { a.startTilt = v; }));
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Max tilt", 0, [](A& a) { return a.maxTilt; }, [](A& a, const float& v) { a.maxTilt = v; }));
}

void CardWidgetZoomAnim::RegisterProperties(Vyr::CppClass* cls) {
  using A = CardWidgetZoomAnim;
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Start zoom", 0, [](A& a) { return a.startZoom; }, [](A& a, const float& v) { a.startZoom = v; }));
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "End zoom", 0, [](A& a) { return a.endZoom; }, [](A& a, const float& v) { a.endZoom = v; }));
}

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

void CardWidgetAnim_ConditionalZoom::RegisterProperties(Vyr::CppClass* cls) {
  using A = CardWidgetAnim_ConditionalZoom;
  cls->AddValueProperty(
      new GetSetMemberProp<A, float>("Zoom", 0, [](A& a) { return a.zoom; }, [](A& a, const float& v) { a.zoom = v; }));
}

namespace {

// The first web look goes with the attack, influence and skill frames.
int32_t WebVariantFor(int32_t frameKind) {
  return frameKind == CardFrameKind::kAttack || frameKind == CardFrameKind::kInfluence ||
                 frameKind == CardFrameKind::kSkill
             ? 0
             : 1;
}

}  // namespace

VYR_CLASS(CardWidgetAnimBase, CardWidgetAnimation)
VYR_CLASS(CardWidgetMoveAnim, CardWidgetAnimBase)
VYR_CLASS(CardWidgetTiltAnim, CardWidgetAnimBase)
VYR_CLASS(CardWidgetZoomAnim, CardWidgetAnimBase)
VYR_CLASS(CardWidgetWebAppearAnim, CardWidgetAnimBase)
VYR_CLASS(CardWidgetWebDisappearAnim, CardWidgetAnimBase)
VYR_CLASS(CardWidgetComplexMoveAnim, CardWidgetAnimation)
VYR_CLASS(CardWidgetAnim_ConditionalZoom, CardWidgetAnimation)

int CardWidgetAnimBase::Update(Vyr::VyrTime elapsed) {
  CardWidget* owner = GetOwnerWidget();
  if (progress < 1.0f) {
    if (!paused) progress = std::clamp(progress + GetSpeedFactor() * rate * static_cast<float>(elapsed), 0.0f, 1.0f);
    if (owner && Apply(*owner, static_cast<float>(elapsed)) == 0) return 0;
    return 1;
  }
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
  owner.MoveTo(start.x + (destination.x - start.x) * t, start.y + (destination.y - start.y) * t,
               owner.positionTarget.z, kTargetSmoothing);
  return 1;
}

int CardWidgetTiltAnim::Apply(CardWidget& owner, float) {
  const float out = Vyr::EaseInOutQuad(1.0f - std::fabs(2.0f * progress - 1.0f));
  owner.RotateTo(owner.rotationTarget.x, startTilt + (maxTilt - startTilt) * out, kTargetSmoothing);
  return 1;
}

int CardWidgetZoomAnim::Apply(CardWidget& owner, float) {
  owner.ZoomTo(startZoom + (endZoom - startZoom) * Vyr::EaseInOutQuad(progress), kTargetSmoothing);
  return 1;
}

CardWidgetWebAppearAnim::CardWidgetWebAppearAnim(std::string name) : CardWidgetAnimBase(std::move(name)) {
  rate = 1.5f;
  removeWhenFinished = true;
}

DskCardWebWidget* CardWidgetWebAppearAnim::GetOverlay() const { return overlay.GetAs<DskCardWebWidget>(); }

int CardWidgetWebAppearAnim::Apply(CardWidget& owner, float) {
  DskCardWebWidget* web = GetOverlay();
  if (!web) {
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

CardWidgetWebDisappearAnim::CardWidgetWebDisappearAnim(std::string name) : CardWidgetAnimBase(std::move(name)) {
  rate = 1.0f;
  removeWhenFinished = true;
}

DskCardWebWidget* CardWidgetWebDisappearAnim::GetOverlay() const { return overlay.GetAs<DskCardWebWidget>(); }

int CardWidgetWebDisappearAnim::Apply(CardWidget& owner, float) {
  if (!lookedUp) {
    lookedUp = true;
    overlay = owner.FindObject(nullptr, DskCardWebWidget::StaticClass(), CardWidget::ADDONS_UNDER_TEXT);
    if (!overlay.IsAlive()) Skip();
  }
  if (DskCardWebWidget* web = GetOverlay()) {
    web->SetDisappearProgress(progress);
    if (progress >= 1.0f) owner.RemoveObject(web, CardWidget::ADDONS_UNDER_TEXT);
  }
  return 1;
}

CardWidgetComplexMoveAnim::CardWidgetComplexMoveAnim(std::string name)
    : CardWidgetAnimation(std::move(name)), tag(static_cast<int32_t>(Vyr::VisualRandomEngine().Next() & 0x7FFFFFFFu)) {}

void CardWidgetComplexMoveAnim::Launch(CardWidget& owner, CardWidgetAnimBase* child, float childRate) {
  Vyr::StrongRef<CardWidgetAnimBase> held(child);
  child->rate = childRate;
  child->removeWhenFinished = true;
  child->AddTag(tag);
  owner.InsertObject(child, CardWidget::ANIMATIONS, 1);
}

int CardWidgetComplexMoveAnim::Update(Vyr::VyrTime elapsed) {
  CardWidget* owner = GetOwnerWidget();
  if (paused || progress >= 1.0f || !owner) return 1;
  const float old = progress;
  progress = old + owner->animationSpeed * rate * static_cast<float>(elapsed);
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
    Launch(*owner, zoom, CardWidgetAnimBase::RateFor(kZoomBackAt / rate));
    return 0;
  }
  if (old <= kZoomBackAt && progress > kZoomBackAt) {
    auto* zoom = new CardWidgetZoomAnim("zoom");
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
  std::vector<Vyr::StrongRef<CardWidgetAnimation>> children;
  for (Vyr::Object* member : members) {
    auto* anim = Vyr::Cast<CardWidgetAnimation>(member);
    // Never itself, should it carry its own tag: the call would come straight back here.
    if (anim && anim != this && anim->tags.count(tag)) children.emplace_back(anim);
  }
  for (const auto& child : children) op(*child);
}

void CardWidgetComplexMoveAnim::Pause() {
  paused = true;
  ForEachChild([](CardWidgetAnimation& child) { child.Pause(); });
}

void CardWidgetComplexMoveAnim::Resume() {
  paused = false;
  ForEachChild([](CardWidgetAnimation& child) { child.Resume(); });
}

void CardWidgetComplexMoveAnim::Stop() {
  ForEachChild([](CardWidgetAnimation& child) { child.Stop(); });
  progress = 1.0f;
}

void CardWidgetComplexMoveAnim::Skip() {
  ForEachChild([](CardWidgetAnimation& child) { child.Stop(); });
  if (CardWidget* owner = GetOwnerWidget()) {
    owner->MoveTo(destination.x, destination.y, owner->positionTarget.z, kTargetSmoothing);
    owner->RotateTo(owner->rotationTarget.x, 0, kTargetSmoothing);
    owner->ZoomTo(1.0f, kTargetSmoothing);
  }
  progress = 1.0f;
}

void CardWidgetComplexMoveAnim::Restart() {
  Stop();
  progress = 0;
  launched_ = false;
}

CardWidgetAnim_ConditionalZoom::CardWidgetAnim_ConditionalZoom(std::string name)
    : CardWidgetAnimation(std::move(name)) {}

int CardWidgetAnim_ConditionalZoom::Update(Vyr::VyrTime elapsed) {
  CardWidget* owner = GetOwnerWidget();
  if (!owner) return 1;
  const float direction = condition && condition(*owner) ? kInSpeed : kOutSpeed;
  progress = std::clamp(progress + direction * owner->animationSpeed * runFactor * static_cast<float>(elapsed),
                        0.0f, 1.0f);
  owner->ZoomTo(startZoom + (zoom - startZoom) * Vyr::EaseInOutQuad(progress), kTargetSmoothing);
  if (progress == 0) {
    // Keeps this alive until the removal has returned; the group sees the change and stops.
    Vyr::StrongRef<CardWidgetAnim_ConditionalZoom> self(this);
    owner->RemoveObject(this, Vyr::VYR_GROUP_MULTIPLE);
  }
  return 1;
}
