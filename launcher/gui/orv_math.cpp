/*
 * Measures how far a point lies from the two straight sides of a wedge: the point is moved into
 * the apex's frame, then the smaller of two point-to-segment distances is taken.
 */
#include "launcher/gui/orv_math.h"

#include <algorithm>
#include <cmath>

namespace OrvMath {
namespace {

Vyr::Point2D<float> Rotate(Vyr::Point2D<float> v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float DistanceSqToEdge(Vyr::Point2D<float> edge, Vyr::Point2D<float> rel) {
  const float lengthSq = edge.x * edge.x + edge.y * edge.y;
  // An edge of no length counts as its start. For edge (10, 0) and rel (15, 0), t is 1.5, clamped
  // to 1, giving 25.
  float t = lengthSq > 0 ? (rel.x * edge.x + rel.y * edge.y) / lengthSq : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float dx = t * edge.x - rel.x, dy = t * edge.y - rel.y;
  return dx * dx + dy * dy;
}

}  // namespace

float DistanceSqToWedgeEdges(Vyr::Point2D<float> origin, Vyr::Point2D<float> direction, float length1, float length2,
                             float angle, Vyr::Point2D<float> point) {
  const Vyr::Point2D<float> rel = point - origin;
  Vyr::Point2D<float> edge1 = Rotate(direction, -angle / 2);
  edge1 = {edge1.x * (length1 + length2), edge1.y * (length1 + length2)};
  const Vyr::Point2D<float> edge2 = Rotate(edge1, angle);
  return std::min(DistanceSqToEdge(edge1, rel), DistanceSqToEdge(edge2, rel));
}

}  // namespace OrvMath
