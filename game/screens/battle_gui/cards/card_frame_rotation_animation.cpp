/*
 * Replaces the inherited Update with three phases: wait out startDelay, run progress to 1 through
 * Apply, then remove itself on a later call if removeWhenFinished is set.
 */
#include "game/screens/battle_gui/cards/card_frame_rotation_animation.h"

#include <algorithm>

#include "engine/anim/easing.h"
#include "game/screens/battle_gui/cards/battle_card_animations.h"

using namespace DskBattleCardAnimationsShared;

VYR_CLASS(DskCardFrameRotationAnimation, CardWidgetAnimBase)

int DskCardFrameRotationAnimation::Update(Vyr::VyrTime elapsed) {
  if (delayElapsed < startDelay) {
    // The step that completes the delay does not move progress; turning starts with the next call.
    delayElapsed += static_cast<float>(elapsed);
    return 1;
  }
  CardWidget* owner = GetOwnerWidget();
  if (progress < 1.0f) {
    if (!paused) progress = std::clamp(progress + GetSpeedFactor() * rate * static_cast<float>(elapsed), 0.0f, 1.0f);
    return owner ? Apply(*owner, static_cast<float>(elapsed)) : 1;
  }
  if (removeWhenFinished && owner) {
    // The widget's reference may be the last one, so this keeps the object alive until the return.
    Vyr::StrongRef<DskCardFrameRotationAnimation> self(this);
    owner->RemoveObject(this, Vyr::VYR_GROUP_MULTIPLE);
    return 0;
  }
  return 1;
}

int DskCardFrameRotationAnimation::Apply(CardWidget& owner, float) {
  const float eased = cubic == 0 ? Vyr::EaseBack(progress) : Vyr::Ease(Vyr::EASE_CUBIC, progress);
  owner.RotateTo(1.0f, from + (to - from) * eased, kSpinSmoothing);
  return 1;
}
