#include "dungeon/objects/appear_smooth_fall_mover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy_instance.h"

using EmwMoverFrame::IsShadowPart;
using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ScaleBoth;
using EmwMoverFrame::ShiftShadow;

namespace {
Vyr::RefObj* CreateSmoothFall() { return new EmwAppearSmoothFallMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwAppearSmoothFallMover, "EmwAppearSmoothFallMover", nullptr, &CreateSmoothFall, nullptr,
                    nullptr, VYR_BASE(EmwAppearSmoothFallMover, Vyr::HierMover))

EmwAppearSmoothFallMover::EmwAppearSmoothFallMover(float fallHeight_, float fallDuration_, float bounceHeight_,
                                                   float bounceDuration_, int32_t easing_)
    : fallHeight(fallHeight_),
      fallDuration(fallDuration_),
      bounceHeight(bounceHeight_),
      bounceDuration(bounceDuration_),
      easing(easing_) {}

EmwAppearSmoothFallMover* EmwAppearSmoothFallMover::CreateScripted(float, float fallDuration, float bounceHeight,
                                                                   float bounceDuration) {
  return new EmwAppearSmoothFallMover(600.0f, fallDuration, bounceHeight, bounceDuration, 10);
}

void EmwAppearSmoothFallMover::Update(float dt) {
  const float end = fallDuration + bounceDuration;
  // As the fade: a run of no length ends at once instead of never.
  if (end <= 0.0f && elapsed >= end) {
    dead = 1;
    return;
  }
  EmwMoverFrame::StepElapsed(*this, elapsed, end, dt, true);
}

float EmwAppearSmoothFallMover::Lift() const {
  if (elapsed <= 0.0f) return fallHeight;
  if (elapsed <= fallDuration) return (1.0f - Vyr::Ease(easing, elapsed / fallDuration)) * fallHeight;
  if (elapsed <= fallDuration + bounceDuration)
    return std::sin((elapsed - fallDuration) / bounceDuration * std::numbers::pi_v<float>) * bounceHeight;
  return 0.0f;
}

void EmwAppearSmoothFallMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float d = fallDuration > 0.0f ? std::clamp(elapsed / fallDuration, 0.0f, 1.0f) : 1.0f;
  const float lift = Lift();
  const float g = fallHeight != 0.0f ? lift / fallHeight : 0.0f;
  for (Vyr::HierDrawRecord& record : records) {
    if (IsShadowPart(record, instance)) {
      ScaleAlpha(record, d <= 0.5f ? 0.0f : 2.0f * d - 1.0f);
      ShiftShadow(record, 30.0f, g);
      ScaleBoth(record, 1.0f + g);
    } else {
      record.y -= lift;
      ScaleAlpha(record, std::min(3.0f * d, 1.0f));
    }
  }
}
