#pragma once
// The bowed path a thrown card or influence and the aiming arrow take between two screen points: a
// quadratic curve whose control point bows out more the more upright the path stands and less the
// longer it is beyond 1000.
#include <algorithm>
#include <cmath>

#include "engine/core/geometry.h"

namespace DskArrowArc {

// The point at t (0 at `from`, 1 at `to`); coincident ends keep the full bow.
inline Vyr::Point2D<float> PointAt(Vyr::Point2D<float> from, Vyr::Point2D<float> to, float t) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float bend = std::clamp(500.0f - std::fabs(dx), 0.0f, 300.0f);
  const float length = std::sqrt(dx * dx + dy * dy);
  const float reach = length > 1000.0f ? 1000.0f / length : 1.0f;
  const float cx = from.x + dx / 2 + reach * bend, cy = from.y + dy / 2 + reach * (bend - 500.0f);
  const float u = 1.0f - t;
  return {u * u * from.x + 2 * t * u * cx + t * t * to.x, u * u * from.y + 2 * t * u * cy + t * t * to.y};
}

}  // namespace DskArrowArc
