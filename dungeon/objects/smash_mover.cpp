/*
 * Lifts a figure's parts and drops them again, while its shadow can fade, shift and grow to match.
 * Update moves the clock, which starts below zero when there is a delay, and Apply turns it into
 * one lift factor from 0 to 1 that drives the parts and the shadow alike.
 */
#include "dungeon/objects/smash_mover.h"

#include <numbers>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/app/app_hooks.h"

using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ScaleBoth;
using EmwMoverFrame::ShiftShadow;

namespace {
Vyr::RefObj* CreateSmash() { return new EmwSmashMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwSmashMover, "EmwSmashMover", nullptr, &CreateSmash, nullptr, nullptr,
                    VYR_BASE(EmwSmashMover, Vyr::HierMover))

EmwSmashMover::EmwSmashMover(float height_, float duration_, float delay, bool affectShadow_)
    : duration(duration_), elapsed(-delay), height(height_), affectShadow(affectShadow_ ? 1 : 0) {}

void EmwSmashMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

void EmwSmashMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (elapsed < 0.0f) return;
  const float c = 0.85f * duration;
  float d;
  if (elapsed < c) {
    d = Vyr::EaseInOutQuad(elapsed / c);
  } else {
    const float x = (elapsed - c) / (duration - c);
    // The fourth power makes the fall start slowly and end fast: halfway through it d is still 1 -
    // 0.0625 = 0.9375, so a height of 100 leaves the parts 93.75 up.
    d = 1.0f - x * x * x * x;
  }
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= d * height;
    } else if (affectShadow) {
      // At the top, d = 1, the shadow has half its alpha and twice its size.
      ScaleAlpha(record, 1.0f - 0.5f * d);
      ShiftShadow(record, 20.0f, d);
      ScaleBoth(record, 1.0f + d);
    }
  }
}
