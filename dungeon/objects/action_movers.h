#pragma once
// What the movers of a figure doing something on the board share: the hop under the jumps, the
// lunge under the attack movers and the jumps' shadow.
#include <cstdint>
#include <numbers>

#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

// What the two jumps share: a hop of `height` over `duration` seconds, the shadow following it
// unless `affectShadow` is 0.
class EmwHopMover : public Vyr::HierMover {
 public:
  void Update(float dt) override;

  float duration;
  float elapsed = 0.0f;
  float height;
  uint8_t affectShadow;

 protected:
  EmwHopMover(float height, float duration, bool affectShadow);
};

// What the attack lunges share: `count` actions of 1 / `rate` seconds each along `delta` and back.
class EmwGenericActionMover : public Vyr::HierMover {
 public:
  // The length of one action in seconds.
  virtual float GetActionDuration() { return 1.0f / rate; }
  void Update(float dt) override;

  float progress = 0.0f;
  uint8_t count;  // actions left, at least 1
  Vyr::Point2D<float> delta;
  float rate;

 protected:
  // A count below 2 makes one action.
  EmwGenericActionMover(float dx, float dy, float speed, uint8_t numActions);
};

namespace EmwActionMoversShared {

constexpr float kPi = std::numbers::pi_v<float>;

// The rise of the shadow's light and size shared by the jumps: alpha x (0.7 + 0.3 (1 - a)), shadow
// shift 20 by a.
void JumpShadow(Vyr::HierDrawRecord& record, float a);

}  // namespace EmwActionMoversShared
