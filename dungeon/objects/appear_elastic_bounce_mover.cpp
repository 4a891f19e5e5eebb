/*
 * Drops a figure in two phases split at midPoint: an elastic ease takes it from height to
 * midHeight, then a bounce ease takes it to the floor. Update steps the progress, and Apply works
 * out one height f per call, which lifts the body and, as a share of height, shifts and shrinks
 * the shadow.
 */
#include "dungeon/objects/appear_elastic_bounce_mover.h"

#include <numbers>

#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy_instance.h"

using EmwMoverFrame::IsShadowPart;
using EmwMoverFrame::ScaleBoth;
using EmwMoverFrame::ShiftShadow;

namespace {
Vyr::RefObj* CreateElasticBounce() { return new EmwAppearElasticBounceMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwAppearElasticBounceMover, "EmwAppearElasticBounceMover", nullptr, &CreateElasticBounce, nullptr,
                    nullptr, VYR_BASE(EmwAppearElasticBounceMover, Vyr::HierMover))
VYR_FORMER_NAME(EmwAppearElasticBounceMover, "EmwAppearEalasticBounceMover")

EmwAppearElasticBounceMover::EmwAppearElasticBounceMover(float height_, float midHeight_, float time, float midTime)
    : height(height_),
      midHeight(midHeight_),
      midPoint(time > 0.0f ? midTime / time : 0.8f),
      rate(EmwMoverFrame::RateOf(time)) {}

void EmwAppearElasticBounceMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

void EmwAppearElasticBounceMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float m = midPoint;
  float f;
  // Each phase rescales progress to its own 0 to 1: with m at 0.8, progress 0.4 is halfway through
  // the first and 0.9 halfway through the second. The tests on m prevent a division by zero when a
  // phase has no length.
  if (progress <= m && m > 0.0f)
    f = (1.0f - Vyr::EaseElastic(progress / m)) * (height - midHeight) + midHeight;
  else
    f = (1.0f - Vyr::EaseBounce(m < 1.0f ? (progress - m) / (1.0f - m) : 1.0f)) * midHeight;
  // A height of 0 leaves the shadow at full size instead of dividing by zero. An f of 30 with a
  // height of 100 gives 0.3, so the shadow scales to 0.7.
  const float g = height != 0.0f ? f / height : 0.0f;
  for (Vyr::HierDrawRecord& record : records) {
    if (IsShadowPart(record, instance)) {
      ShiftShadow(record, 20.0f, g);
      ScaleBoth(record, 1.0f - g);
    } else {
      record.y -= f;
    }
  }
}
