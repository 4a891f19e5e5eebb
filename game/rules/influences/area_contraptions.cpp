#include "game/rules/influences/area_contraptions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "dungeon/scene/dung_obj.h"

// ---- geometry ----

namespace DskAreaContraption {

float ConeLength(uint8_t choice) {
  switch (choice) {
    case 0: return 370.0f;
    case 1: return 750.0f;
    default: return 0.0f;
  }
}

float ConeWidth(uint8_t choice) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (choice) {
    case 0: return pi / 4.0f;
    case 1: return pi / 3.0f;
    case 2: return pi;
    default: return 0.0f;
  }
}

Cone ConeTowards(float originX, float originY, float angle, float length, const EmwDungObj* target) {
  Cone cone;
  if (!target) return cone;
  cone.length = length;
  cone.angle = angle;
  cone.originX = originX;
  cone.originY = originY;
  cone.directionX = target->x - originX;
  cone.directionY = target->y - originY;
  const float norm = std::sqrt(cone.directionX * cone.directionX + cone.directionY * cone.directionY);
  if (norm != 0.0f) {
    cone.directionX /= norm;
    cone.directionY /= norm;
  }
  return cone;
}

bool IsInCircle(float centreX, float centreY, float radius, float x, float y, float bodyRadius) {
  const float dx = x - centreX, dy = y - centreY;
  const float reach = radius + bodyRadius;
  return dx * dx + dy * dy <= reach * reach;
}

float SquaredDistanceToSegment(float ax, float ay, float bx, float by, float x, float y) {
  const float ex = bx - ax, ey = by - ay;
  const float lengthSquared = ex * ex + ey * ey;
  float t = lengthSquared > 0.0f ? ((x - ax) * ex + (y - ay) * ey) / lengthSquared : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float dx = x - (ax + t * ex), dy = y - (ay + t * ey);
  return dx * dx + dy * dy;
}

bool IsInCone(const Cone& cone, float x, float y, float bodyRadius) {
  constexpr float pi = std::numbers::pi_v<float>;
  const float px = x - cone.originX, py = y - cone.originY;
  if (px * px + py * py > cone.length * cone.length) return false;
  float difference = std::atan2(py, px) - std::atan2(cone.directionY, cone.directionX);
  if (difference > pi)
    difference -= 2.0f * pi;
  else if (difference < -pi)
    difference += 2.0f * pi;
  if (std::fabs(difference) <= cone.angle / 2.0f) return true;
  // A body just outside the opening still counts when it touches one of the edges.
  const float tipX = cone.directionX * cone.length, tipY = cone.directionY * cone.length;
  const float bodySquared = bodyRadius * bodyRadius;
  for (float half : {-cone.angle / 2.0f, cone.angle / 2.0f}) {
    const float c = std::cos(half), s = std::sin(half);
    const float edgeX = cone.originX + tipX * c - tipY * s, edgeY = cone.originY + tipX * s + tipY * c;
    if (SquaredDistanceToSegment(cone.originX, cone.originY, edgeX, edgeY, x, y) <= bodySquared) return true;
  }
  return false;
}

}  // namespace DskAreaContraption
