/*
 * Drops a figure in. Update steps progress at a rate derived from the duration, and Apply eases it
 * to set how high the body is drawn, while the shadow grows, fades in and closes in under it.
 */
#include "dungeon/objects/appear_bounce_mover.h"

#include <algorithm>
#include <numbers>

#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy_instance.h"

using EmwMoverFrame::IsShadowPart;
using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ScaleBoth;
using EmwMoverFrame::ShiftShadow;

namespace {
Vyr::RefObj* CreateAppearBounce() { return new EmwAppearBounceMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwAppearBounceMover, "EmwAppearBounceMover", nullptr, &CreateAppearBounce, nullptr, nullptr,
                    VYR_BASE(EmwAppearBounceMover, Vyr::HierMover))

EmwAppearBounceMover::EmwAppearBounceMover(float height_, float duration)
    : height(height_), rate(EmwMoverFrame::RateOf(duration)) {}

void EmwAppearBounceMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

void EmwAppearBounceMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  // Progress below 0 counts as 0, which keeps the body's alpha factor from going negative.
  const float q = std::max(progress, 0.0f);
  const float e = Vyr::EaseBounce(q);
  for (Vyr::HierDrawRecord& record : records) {
    if (IsShadowPart(record, instance)) {
      ScaleAlpha(record, e);
      ShiftShadow(record, 20.0f, 1.0f - e);
      ScaleBoth(record, e);
    } else {
      // An ease value of 0.25 with a height of 100 draws the body 75 up; its alpha factor is
      // already full at half the progress.
      record.y -= (1.0f - e) * height;
      ScaleAlpha(record, std::min(2.0f * q, 1.0f));
    }
  }
}
