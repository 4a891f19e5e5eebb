#include "game/screens/battle_gui/cards/card_move_and_exhaust_animation.h"

#include <utility>

#include "game/screens/battle_gui/cards/card_exhaust_animation.h"
#include "game/screens/battle_gui/cards/card_widget_move_anim.h"

namespace {
constexpr float kStraightenSmoothing = 0.1f;
}  // namespace

VYR_CLASS(DskCardMoveAndExhaustAnimation, CardWidgetAnimBase)

DskCardMoveAndExhaustAnimation::DskCardMoveAndExhaustAnimation(std::string name)
    : CardWidgetAnimBase(std::move(name)) {
  rate = 1.0f / 3.0f;
}

int DskCardMoveAndExhaustAnimation::Apply(CardWidget& owner, float) {
  if (!started) {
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
  const bool crossed = lastProgress < burn && progress >= burn;
  lastProgress = progress;
  if (!crossed) return 1;
  Vyr::StrongRef<DskCardExhaustAnimation> exhaust(new DskCardExhaustAnimation("exhaust"));
  owner.InsertObject(exhaust.Get(), CardWidget::ANIMATIONS, 1);
  return 0;
}
