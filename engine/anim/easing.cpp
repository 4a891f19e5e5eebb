/*
 * Computes the easing curves as plain functions without state. Ease picks a curve by number and
 * builds the ease-in forms by turning the ease-out ones around, so a change to an ease-out curve
 * also changes its mirror.
 */
#include "engine/anim/easing.h"

#include <cmath>

namespace Vyr {

float EaseBack(float t) {
  float u = t - 1.0f;
  return u * u * (2.70158f * u + 1.70158f) + 1.0f;
}

float EaseBounce(float t) {
  // The arc bounds are compared in double precision.
  double d = t;
  // The first arc reaches 1 at t = 1/2.75, since 7.5625 is 2.75 squared. The later arcs dip to
  // 0.75, 0.9375 and 0.984375.
  if (d < 1.0 / 2.75) return 7.5625f * t * t;
  if (d < 2.0 / 2.75) {
    float u = t - 0.54545456f;
    return 7.5625f * u * u + 0.75f;
  }
  if (d < 2.5 / 2.75) {
    float u = t - 0.8181818f;
    return 7.5625f * u * u + 0.9375f;
  }
  float u = t - 0.95454544f;
  return 7.5625f * u * u + 0.984375f;
}

float EaseElastic(float t) {
  if (t == 0.0f) return 0.0f;
  // The formula alone would end about 0.0005 above 1, because the swing has not quite died out
  // there.
  if (t == 1.0f) return 1.0f;
  const float shift = static_cast<float>(std::asin(1.0) * 0.047746483f);
  const float twoPi = 6.2831855f;
  float phase = (t - shift) * twoPi / 0.3f;
  return static_cast<float>(std::pow(2.0, -10.0 * t) * std::sin(static_cast<double>(phase))) + 1.0f;
}

float EaseBackInOut(float t) {
  float u = 2.0f * t;
  if (u < 1.0f) return 0.5f * u * u * (3.5949094f * u - 2.5949094f);
  float v = u - 2.0f;
  return 0.5f * (v * v * (3.5949094f * v + 2.5949094f) + 2.0f);
}

namespace {

// The ease-out curves 1-7.
float EaseOut(int32_t type, float t) {
  switch (type) {
    case EASE_SCURVE: return EaseInOutQuad(t);
    case EASE_BACK: return EaseBack(t);
    case EASE_QUAD: return -t * (t - 2.0f);
    case EASE_CUBIC: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case EASE_BOUNCE: return EaseBounce(t);
    case EASE_QUART: {
      float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case EASE_ELASTIC: return EaseElastic(t);
    default: return 0.0f;
  }
}

}  // namespace

float Ease(int32_t type, float t) {
  if (type == EASE_LINEAR) return t;
  if (type >= EASE_SCURVE && type <= EASE_ELASTIC) return EaseOut(type, t);
  if (type == 8) return 1.0f - t;
  // Type 11 at 0.25 takes type 3 at 0.75, which is 0.9375, and returns 0.0625.
  if (type >= 9 && type <= 15) return 1.0f - EaseOut(type - 8, 1.0f - t);
  if (type == 16) return EaseBackInOut(t);
  return 0.0f;
}

}  // namespace Vyr
