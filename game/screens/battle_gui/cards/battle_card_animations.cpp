/*
 * Card animations for waiting, burning up, flying and spinning, plus removal and callbacks at the
 * end of a wait. They mostly work by overriding Apply, which reads a progress running from 0 to 1
 * and moves, turns, zooms or detaches the owning card. Some chain to others by inserting a new
 * animation or effect into the same card. Steps meant to happen once are guarded by a started flag
 * or by comparing progress with its previous value.
 */
#include "game/screens/battle_gui/cards/battle_card_animations.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/sound_output.h"
#include "engine/anim/easing.h"
#include "engine/audio/sound_manager.h"
#include "engine/fx/effect_manager.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"
#include "game/rules/monsters/monster_obj.h"

namespace {

constexpr float kFlightSmoothing = 0.01f;
constexpr float kSpinSmoothing = 0.02f;
constexpr float kStraightenSmoothing = 0.1f;

void PlayExhaustSound() {
  EmwSoundOutput* out = EmwSoundOutput::Get();
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  if (!out || !sounds || !out->IsReady()) return;
  // With draws between 0 and 1, the second Play argument falls between 0.1 and 0.8 and the fifth
  // between 0.8 and 1.2, so repeated burns sound different.
  const float r1 = static_cast<float>(EmwRandom::VisualUniform());
  const float r2 = static_cast<float>(EmwRandom::VisualUniform());
  if (Vyr::Sound* sound = sounds->GetSound(DskCardExhaustAnimation::kSound, true)) {
    out->Play(sound, 0.8f - 0.7f * r2, 0.0f, false, 0.8f + 0.4f * r1, 0, 0.0f, false, false, Vyr::SP_MEDIUM);
    // The manager keeps the sound cached; one only this lookup held would stop as it is released.
    if (sound->GetRefCount() > 1) sound->Release();
  }
}

}  // namespace

VYR_CLASS(DskCardDelayedAnimation, CardWidgetAnimBase)
VYR_CLASS(DskCardDestroyAnimation, CardWidgetAnimBase)
VYR_CLASS(DskCardFunctionAnimation, CardWidgetAnimBase)
VYR_CLASS(DskCardExhaustAnimation, CardWidgetAnimBase)
VYR_CLASS(DskCardMoveAndExhaustAnimation, CardWidgetAnimBase)
VYR_CLASS(DskCardFlightAnimation, CardWidgetAnimBase)
VYR_CLASS(DskCardRotationAnimation, CardWidgetAnimBase)
VYR_CLASS(DskCardFrameRotationAnimation, CardWidgetAnimBase)

// ---- delayed start ----

DskCardDelayedAnimation::DskCardDelayedAnimation(float delay, CardWidgetAnimation* toStart)
    : CardWidgetAnimBase("delayed animation"), animation(toStart) {
  SetDuration(delay);
  removeWhenFinished = true;
}

int DskCardDelayedAnimation::Apply(CardWidget& owner, float) {
  if (progress < 1.0f || !animation) return 1;
  // Moving the reference out empties the member, so a further call stops at the check above and
  // cannot start the animation twice. The local reference keeps it alive during the insertion.
  Vyr::StrongRef<CardWidgetAnimation> started = std::move(animation);
  owner.InsertObject(started.Get(), CardWidget::ANIMATIONS, 1);
  return 0;
}

// ---- removal and calls ----

int DskCardDestroyAnimation::Apply(CardWidget& owner, float) {
  if (progress < 1.0f) return 1;
  owner.DetachFromParents();
  return 0;
}

DskCardFunctionAnimation::DskCardFunctionAnimation(Function call, float delay)
    : CardWidgetAnimBase("function"), function(std::move(call)) {
  // A delay of 0 or less counts as the shortest one rather than dividing by it.
  SetDuration(delay);
  removeWhenFinished = true;
}

int DskCardFunctionAnimation::Apply(CardWidget& owner, float) {
  if (progress < 1.0f) return 1;
  // An empty function is accepted and leaves just the wait.
  if (function) function(&owner);
  return 0;
}

// ---- burning up ----

DskCardExhaustAnimation::DskCardExhaustAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {
  rate = kDefaultRate;
}

int DskCardExhaustAnimation::Apply(CardWidget& owner, float) {
  if (!started) {
    Vyr::EffectInstObj* flames =
        Vyr::EffectManager::Get()->CreateObjInstance(kEffect, "exhaust", {0, 0, 0}, false, false);
    // Sized by the zoom the card is heading for, so flames on a card still growing or shrinking
    // fit its final size. If no effect was created, the scale alone is skipped.
    if (flames) flames->scale = {kFlameScale * owner.zoomTarget, kFlameScale * owner.zoomTarget};
    Vyr::StrongRef<CardWidgetEffect> effect(new CardWidgetEffect("exhaust", flames));
    owner.InsertObject(effect.Get(), CardWidget::EFFECTS, 1);
    PlayExhaustSound();
    started = true;
  }
  // True in the one call where progress passes the mark, however large the frame step, so the
  // shrink is not restarted every frame.
  if (progress >= kHideProgress && lastProgress < kHideProgress) owner.ZoomTo(0, 0);
  if (progress >= 1.0f) {
    // Stored before the detach, because removing the card may release it together with this
    // animation; no member is touched afterwards.
    lastProgress = progress;
    owner.DetachFromParents();
    return 0;
  }
  lastProgress = progress;
  return 1;
}

DskCardMoveAndExhaustAnimation::DskCardMoveAndExhaustAnimation(std::string name)
    : CardWidgetAnimBase(std::move(name)) {
  rate = 1.0f / 3.0f;
}

int DskCardMoveAndExhaustAnimation::Apply(CardWidget& owner, float) {
  if (!started) {
    // The first call straightens the card and starts a separate move animation for the rise. It
    // returns without storing progress, so a mark passed in that same frame is still noticed by
    // the next call.
    owner.RotateTo(0, 0, kStraightenSmoothing);
    Vyr::StrongRef<CardWidgetMoveAnim> rise(new CardWidgetMoveAnim("move"));
    rise->start = {owner.position.x, owner.position.y};
    rise->destination = {owner.position.x, owner.position.y - kRise};
    rise->SetDuration(kRiseSeconds);
    rise->removeWhenFinished = true;
    owner.InsertObject(rise.Get(), CardWidget::ANIMATIONS, 1);
    started = true;
    return 0;
  }
  // The point the rise ends, in progress.
  const float burn = kRiseSeconds * rate;
  // The rate is a third per second, so a rise of 0.6 seconds, for example, would end at progress
  // 0.2. The crossing test starts the burn once, and the burn animation then removes the card
  // itself.
  const bool crossed = lastProgress < burn && progress >= burn;
  lastProgress = progress;
  if (!crossed) return 1;
  Vyr::StrongRef<DskCardExhaustAnimation> exhaust(new DskCardExhaustAnimation("exhaust"));
  owner.InsertObject(exhaust.Get(), CardWidget::ANIMATIONS, 1);
  return 0;
}

// ---- flight and spins ----

DskCardFlightAnimation::DskCardFlightAnimation(float startX, float startY, float endX, float endY, int32_t bendMin,
                                               int32_t bendMax)
    : DskCardFlightAnimation(startX, startY, endX, endY, bendMin, bendMax, Vyr::SharedRandomEngine()) {}

DskCardFlightAnimation::DskCardFlightAnimation(float startX, float startY, float endX, float endY, int32_t bendMin,
                                               int32_t bendMax, Vyr::RandomEngine& random)
    : CardWidgetAnimBase("flight"), start{startX, startY}, end{endX, endY} {
  const float dx = endX - startX;
  // A bend range upside down gives its minimum rather than a modulus of 0 or less.
  const auto bend = static_cast<float>(DskRollInclusive({bendMin, bendMax}, random));
  // The control point sits two thirds of the way along, shifted by the bend and raised by half the
  // horizontal distance, as y grows downwards. From (0, 0) to (300, 0) with bend 0 it is (200,
  // -150).
  control = {startX + dx * 2.0f / 3.0f, startY + (endY - startY) * 2.0f / 3.0f + bend - std::fabs(dx) * 0.5f};
  // Only horizontal distance sets the time; the minimum keeps a purely vertical flight from
  // getting a duration of 0.
  SetDuration(std::max(std::fabs(dx) / kSpeed, kMinSeconds));
}

// Quadratic Bezier curve: p = 0 gives the start and p = 1 the end. With the points (0, 0), (200,
// -150) and (300, 0), p = 0.5 gives (175, -75).
Vyr::Point2D<float> DskCardFlightAnimation::PointAt(float p) const {
  const float q = 1.0f - p;
  const float a = q * q, b = 2.0f * p * q, c = p * p;
  return {a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y};
}

int DskCardFlightAnimation::Apply(CardWidget& owner, float) {
  const Vyr::Point2D<float> at = PointAt(progress);
  owner.MoveTo(at.x, at.y, 0, kFlightSmoothing);
  return 1;
}

int DskCardRotationAnimation::Apply(CardWidget& owner, float) {
  // Linear from `from` to `to`: 0 to 2 at progress 0.25 gives 0.5.
  owner.RotateTo(from + (to - from) * progress, 0, kSpinSmoothing);
  return 1;
}

int DskCardFrameRotationAnimation::Update(Vyr::VyrTime elapsed) {
  // Time beyond the delay is not carried into the spin: with a delay of 0.1 and frames of 0.06,
  // the second frame reaches 0.12 and the third is the first to advance progress.
  if (delayElapsed < startDelay) {
    delayElapsed += static_cast<float>(elapsed);
    return 1;
  }
  CardWidget* owner = GetOwnerWidget();
  // The step that reaches 1 still calls Apply, so the final angle is set before the next Update
  // removes the animation. While paused, the current angle is applied again.
  if (progress < 1.0f) {
    if (!paused) progress = std::clamp(progress + GetSpeedFactor() * rate * static_cast<float>(elapsed), 0.0f, 1.0f);
    return owner ? Apply(*owner, static_cast<float>(elapsed)) : 1;
  }
  if (removeWhenFinished && owner) {
    // Keeps this object alive while the card drops its reference to it; otherwise RemoveObject
    // could destroy it in the middle of the call.
    Vyr::StrongRef<DskCardFrameRotationAnimation> self(this);
    owner->RemoveObject(this, Vyr::VYR_GROUP_MULTIPLE);
    return 0;
  }
  return 1;
}

int DskCardFrameRotationAnimation::Apply(CardWidget& owner, float) {
  // Back easing can leave the 0 to 1 range, so the angle may briefly pass outside `from` and `to`.
  const float eased = cubic == 0 ? Vyr::EaseBack(progress) : Vyr::Ease(Vyr::EASE_CUBIC, progress);
  // The second argument carries the angle and the first stays at 1, whereas
  // DskCardRotationAnimation varies the first and holds the second at 0.
  owner.RotateTo(1.0f, from + (to - from) * eased, kSpinSmoothing);
  return 1;
}
