/*
 * Keeps the timing of hops and lunges and supplies the jumps' shadow. A lunge counts progress from
 * 0 to 1 for each action and marks itself dead after the last.
 */
#include "dungeon/objects/action_movers.h"

#include <cstdint>
#include <numbers>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_hierarchy_instance.h"

using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ShiftShadow;

namespace EmwActionMoversShared {

void JumpShadow(Vyr::HierDrawRecord& record, float a) {
  // With a at 1 the alpha is multiplied by 0.7, at 0.5 by 0.85 and at 0 by 1.
  ScaleAlpha(record, 0.7f + 0.3f * (1.0f - a));
  ShiftShadow(record, 20.0f, a);
}

}  // namespace EmwActionMoversShared

EmwHopMover::EmwHopMover(float height_, float duration_, bool affectShadow_)
    : duration(duration_), height(height_), affectShadow(affectShadow_ ? 1 : 0) {}

void EmwHopMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

EmwGenericActionMover::EmwGenericActionMover(float dx, float dy, float speed, uint8_t numActions)
    : count(numActions < 2 ? 1 : numActions), delta(dx, dy), rate(speed) {}

void EmwGenericActionMover::Update(float dt) {
  progress += dt * rate;
  HierMover::Update(dt);
  if (progress < 1.0f) return;
  if (count <= 1) {
    count = 0;
    progress = 1.0f;
    dead = 1;
  } else {
    --count;
    // Time beyond 1 is dropped, not carried over: a step that takes progress to 1.2 still starts
    // the next action at 0.
    progress = 0.0f;  // the next action starts
  }
}
