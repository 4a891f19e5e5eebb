/*
 * Update advances progress and Apply derives each record's scale and alpha from it, treating
 * shadow parts apart from the body.
 */
#include "dungeon/objects/disappear_bounce_scale_mover.h"

#include <algorithm>
#include <numbers>

#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy_instance.h"

using EmwMoverFrame::IsShadowPart;
using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ScaleBoth;

namespace {
Vyr::RefObj* CreateDisappear() { return new EmwDisappearBounceScaleMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwDisappearBounceScaleMover, "EmwDisappearBounceScaleMover", nullptr, &CreateDisappear, nullptr,
                    nullptr, VYR_BASE(EmwDisappearBounceScaleMover, Vyr::HierMover))

EmwDisappearBounceScaleMover::EmwDisappearBounceScaleMover(float duration)
    : rate(EmwMoverFrame::RateOf(duration)) {}

void EmwDisappearBounceScaleMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

void EmwDisappearBounceScaleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  // The ease runs backwards, from 1 at the start to 0 at the end, and leaves that range on the
  // way.
  const float e = Vyr::EaseBackInOut(1.0f - progress);
  for (Vyr::HierDrawRecord& record : records) {
    if (IsShadowPart(record, instance)) {
      ScaleAlpha(record, e);
      ScaleBoth(record, e);
    } else {
      // The scale is assigned, not multiplied: width ends at half, height at 0.
      record.scale_x = e * 0.5f + 0.5f;
      record.scale_y = e;
      // Full alpha holds until progress 0.5; at 0.75 it is half.
      ScaleAlpha(record, std::min(2.0f * (1.0f - progress), 1.0f));
    }
  }
}
