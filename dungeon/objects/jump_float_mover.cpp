/*
 * Lifts a figure through three timed phases, an eased jump, a noisy hover and a linear drop, and
 * enlarges its shadow with the lift. Update moves elapsed on over the sum of the three times.
 * Apply works from elapsed alone and ignores its dt.
 */
#include "dungeon/objects/jump_float_mover.h"

#include <numbers>

#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/perlin_noise.h"

using EmwMoverFrame::ScaleBoth;
using EmwMoverFrame::ShiftShadow;

namespace {
Vyr::RefObj* CreateJumpFloat() { return new EmwJumpFloatMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwJumpFloatMover, "EmwJumpFloatMover", nullptr, &CreateJumpFloat, nullptr, nullptr,
                    VYR_BASE(EmwJumpFloatMover, Vyr::HierMover))

EmwJumpFloatMover::EmwJumpFloatMover(float height_, float jumpTime_, float floatTime_, float fallTime_)
    : height(height_), jumpTime(jumpTime_), floatTime(floatTime_), fallTime(fallTime_) {}

void EmwJumpFloatMover::Update(float dt) {
  EmwMoverFrame::StepElapsed(*this, elapsed, jumpTime + floatTime + fallTime, dt, true);
}

void EmwJumpFloatMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float e = elapsed;
  float lift = 0.0f;
  if (e <= 0.0f) {
    lift = 0.0f;
  } else if (e <= jumpTime) {
    lift = Vyr::EaseBack(e / jumpTime) * height;
  } else if (e <= jumpTime + floatTime) {
    // Noise from -1 to 1 becomes a bob of 5 either side of height.
    const float n = Vyr::PerlinNoise3D(e * 0.019f, e * 0.005f, e / 0.011f);
    lift = ((n + 1.0f) * 0.5f * 10.0f - 5.0f) + height;
  } else if (e < jumpTime + floatTime + fallTime) {
    // With the defaults, e = 2.6 is halfway through the fall, so lift is 25.
    lift = (1.0f - (e - jumpTime - floatTime) / fallTime) * height;
  }
  // height is the divisor, so it must not be zero. A lift of 25 out of 50 gives g = 0.5 and a
  // shadow factor of 1.5.
  const float g = lift / height;
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= lift;
    } else {
      ShiftShadow(record, 30.0f, g);
      ScaleBoth(record, 1.0f + g);
    }
  }
}
