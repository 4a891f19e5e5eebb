/*
 * Throws a figure up, tips it onto its side and draws its shadow fainter, wider and displaced
 * meanwhile. Update only advances the clock, which starts at minus the delay, and Apply derives
 * the whole pose from that clock, so no pose is carried between frames.
 */
#include "dungeon/objects/fall_down_mover.h"

#include <algorithm>
#include <numbers>

#include "dungeon/objects/action_movers.h"
#include "engine/anim/hier_hierarchy_instance.h"

using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ScaleBoth;
using EmwMoverFrame::ShiftShadow;
using namespace EmwActionMoversShared;

namespace {
Vyr::RefObj* CreateFallDown() { return new EmwFallDownMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwFallDownMover, "EmwFallDownMover", nullptr, &CreateFallDown, nullptr, nullptr,
                    VYR_BASE(EmwFallDownMover, Vyr::HierMover))

EmwFallDownMover::EmwFallDownMover(float height_, float duration_, bool keelRight, float delay)
    : duration(duration_), elapsed(-delay), height(height_), side(keelRight ? 1 : -1) {}

void EmwFallDownMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

void EmwFallDownMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (elapsed < 0.0f) return;
  // The fall is complete at 90 % of the duration.
  const float a = std::min(elapsed / duration * 1.1111112f, 1.0f);
  // The lift peaks at the full height when a is 0.5, then sinks only to half: at a = 1, b is 0.5,
  // so the body comes to rest height / 2 above its start.
  const float b = a < 0.5f ? 2.0f * a : 1.0f - (a - 0.5f);
  // Keeling waits for the first quarter, then reaches a right angle at a = 1; a = 0.625 gives 45
  // degrees.
  const float r = std::max((a - 0.25f) / 0.75f * kPi / 2.0f, 0.0f);
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= b * height;
      record.rotation += static_cast<float>(side) * r;
    } else {
      ScaleAlpha(record, 1.0f - 0.5f * a);
      ShiftShadow(record, 20.0f, b);
      ScaleBoth(record, 1.0f + a);
    }
  }
}
