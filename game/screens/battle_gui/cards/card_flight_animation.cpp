/*
 * Fixes the whole path in the constructor, from the end points and one random bend; Apply then
 * only moves the card to the curve's point for the current progress.
 */
#include "game/screens/battle_gui/cards/card_flight_animation.h"

#include <algorithm>
#include <cmath>

#include "game/rules/monsters/monster_obj.h"

namespace {
constexpr float kFlightSmoothing = 0.01f;
}  // namespace

VYR_CLASS(DskCardFlightAnimation, CardWidgetAnimBase)

DskCardFlightAnimation::DskCardFlightAnimation(float startX, float startY, float endX, float endY, int32_t bendMin,
                                               int32_t bendMax)
    : DskCardFlightAnimation(startX, startY, endX, endY, bendMin, bendMax, Vyr::SharedRandomEngine()) {}

DskCardFlightAnimation::DskCardFlightAnimation(float startX, float startY, float endX, float endY, int32_t bendMin,
                                               int32_t bendMax, Vyr::RandomEngine& random)
    : CardWidgetAnimBase("flight"), start{startX, startY}, end{endX, endY} {
  const float dx = endX - startX;
  // A bend range upside down gives its minimum rather than a modulus of 0 or less.
  const auto bend = static_cast<float>(DskRollInclusive({bendMin, bendMax}, random));
  // From (0, 0) to (900, 300) with a bend of -200 the control point is x = 600, y = 200 - 200 -
  // 450 = -450.
  control = {startX + dx * 2.0f / 3.0f, startY + (endY - startY) * 2.0f / 3.0f + bend - std::fabs(dx) * 0.5f};
  // Only the horizontal distance counts: 400 pixels would take 0.2 seconds and are raised to 0.35,
  // as is a purely vertical flight.
  SetDuration(std::max(std::fabs(dx) / kSpeed, kMinSeconds));
}

// The weights add up to 1: at p = 0.5 they are 0.25, 0.5 and 0.25.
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
