#pragma once
// Moves the card along a quadratic Bézier curve from start over control to end.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

class DskCardFlightAnimation : public CardWidgetAnimBase {
  VYR_DECLARE_CLASS(DskCardFlightAnimation)
 public:
  static constexpr float kMinSeconds = 0.35f;
  // Pixels per second across the screen.
  static constexpr float kSpeed = 2000.0f;

  explicit DskCardFlightAnimation(std::string name) : CardWidgetAnimBase(std::move(name)) {}
  // The control point lies two thirds of the way along, bent up (negative) or down by a random
  // amount in the bend range, and further up the wider the flight; the duration follows the width.
  DskCardFlightAnimation(float startX, float startY, float endX, float endY, int32_t bendMin, int32_t bendMax);
  // The bend drawn from `random`: a flight outside a battle draws from the presentation generator.
  DskCardFlightAnimation(float startX, float startY, float endX, float endY, int32_t bendMin, int32_t bendMax,
                         Vyr::RandomEngine& random);
  int Apply(CardWidget& owner, float elapsed) override;
  // The curve's point at progress p.
  Vyr::Point2D<float> PointAt(float p) const;

  Vyr::Point2D<float> start{0, 0}, control{0, 0}, end{0, 0};
};
