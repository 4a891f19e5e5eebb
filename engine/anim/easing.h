#pragma once
// The easing curves that movers, view objects and GUI animations shape their motion with: each maps
// a progress t in [0, 1] to an eased progress. No curve clamps t.
#include <cstdint>

#include "engine/app/app_hooks.h"  // EaseInOutQuad, the S-curve (type 1)

namespace Vyr {

// Curve numbers; 0-7 are also the script's EaseType values. 8 is 1 - t, 9-15 mirror 1-7 (ease-in),
// 16 is BackInOut.
enum EaseType : int32_t {
  EASE_LINEAR = 0,
  EASE_SCURVE = 1,
  EASE_BACK = 2,
  EASE_QUAD = 3,
  EASE_CUBIC = 4,
  EASE_BOUNCE = 5,
  EASE_QUART = 6,
  EASE_ELASTIC = 7,
};

// The curve of that number at t; 0 for a number outside 0-16.
float Ease(int32_t type, float t);

// Ease-out with an overshoot (about 1.0877 at 0.5).
float EaseBack(float t);
// Ease-out bouncing on four arcs.
float EaseBounce(float t);
// Ease-out swinging around 1; exactly 0 at 0 and 1 at 1.
float EaseElastic(float t);
// Ease-in-out with an overshoot at both ends.
float EaseBackInOut(float t);

}  // namespace Vyr
