/*
 * Apply derives a stretch, a lift and a fade from the one progress value that Update advances,
 * with the shadow weakening as the body leaves the floor.
 */
#include "dungeon/objects/disappear_spider_style_mover.h"

#include <numbers>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/app/app_hooks.h"

using EmwMoverFrame::IsShadowPart;
using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ScaleBoth;
using EmwMoverFrame::ShiftShadow;

namespace {
Vyr::RefObj* CreateSpiderStyle() { return new EmwDisappearSpiderStyleMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwDisappearSpiderStyleMover, "EmwDisappearSpiderStyleMover", nullptr, &CreateSpiderStyle,
                    nullptr, nullptr, VYR_BASE(EmwDisappearSpiderStyleMover, Vyr::HierMover))

EmwDisappearSpiderStyleMover::EmwDisappearSpiderStyleMover(float height_, float duration)
    : height(height_), rate(EmwMoverFrame::RateOf(duration)) {}

void EmwDisappearSpiderStyleMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

void EmwDisappearSpiderStyleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float p = progress;
  // Height eases from 1 to 0.75 by p = 0.5, shoots up to 1.25 by 0.6 and stays there; at p = 0.55
  // it passes 1.0.
  float stretch = 1.25f;
  if (p < 0.5f)
    stretch = 1.0f - Vyr::EaseInOutQuad(2.0f * p) * 0.25f;
  else if (p < 0.6f)
    stretch = 0.75f + Vyr::EaseInOutQuad((p - 0.5f) * 10.0f) * 0.5f;
  const float lift = p > 0.5f ? Vyr::EaseInOutQuad((p - 0.5f) * 2.0f) * height : 0.0f;
  // The share of the lift still to go; a zero height would divide by zero, so the shadow then
  // stays as it is.
  const float e = height != 0.0f ? 1.0f - lift / height : 1.0f;
  for (Vyr::HierDrawRecord& record : records) {
    if (IsShadowPart(record, instance)) {
      ScaleAlpha(record, e);
      ShiftShadow(record, 40.0f, 1.0f - e);
      ScaleBoth(record, e);
    } else {
      record.scale_y *= stretch;
      record.y -= lift;
      // The body fades over the last fifth: at p = 0.9 half its alpha is left.
      if (p > 0.8f) ScaleAlpha(record, 1.0f - (p - 0.8f) * 5.0f);
    }
  }
}
