/*
 * Moves a figure by acceleration times time squared, on a clock that starts at minus the delay.
 * Update steps that clock and Apply shifts the draw records from it, body parts by the full offset
 * and shadow parts by their own formula. Until the clock reaches 0 the records stay untouched.
 */
#include "dungeon/objects/accel_mover.h"

#include <numbers>

#include "engine/anim/hier_hierarchy_instance.h"

using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ScaleBoth;

namespace {
Vyr::RefObj* CreateAccel() { return new EmwAccelMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwAccelMover, "EmwAccelMover", nullptr, &CreateAccel, nullptr, nullptr,
                    VYR_BASE(EmwAccelMover, Vyr::HierMover))

EmwAccelMover::EmwAccelMover(float duration_, float delay, float accelX, float accelY)
    : duration(duration_), elapsed(-delay), accel(accelX, accelY) {}

void EmwAccelMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

Vyr::Point2D<float> EmwAccelMover::GetOffset() const {
  if (elapsed < 0.0f) return {0.0f, 0.0f};
  const float squared = elapsed * elapsed;
  // There is no factor of one half: an acceleration of -100 gives -25 after 0.5 seconds and -100
  // after 1.
  return {accel.x * squared, accel.y * squared};
}

void EmwAccelMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (elapsed < 0.0f) return;
  const Vyr::Point2D<float> offset = GetOffset();
  const float t = elapsed / duration;
  // Halfway through, t is 0.5 and h is 5: the shadow goes 2 up and 5 left on top of offset.x, with
  // its alpha multiplied by 0.75 and its size by 1.5.
  const float h = 20.0f * t * t;
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.x += offset.x;
      record.y += offset.y;
    } else {
      // The shadow follows the sideways motion only and drifts as the figure rises.
      ScaleAlpha(record, 1.0f - 0.5f * t);
      record.y -= 0.4f * h;
      record.x += offset.x - h;
      ScaleBoth(record, 1.0f + t);
    }
  }
}
