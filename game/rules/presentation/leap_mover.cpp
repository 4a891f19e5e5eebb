/*
 * Update advances progress, and Apply turns it into offsets and scales added to the draw records.
 * The first three quarters hold the leap, the last quarter the return.
 */
#include "game/rules/presentation/leap_mover.h"

#include <algorithm>

#include "engine/anim/hier_hierarchy_instance.h"
#include "game/rules/presentation/battle_movers.h"

using namespace DskBattleMoversShared;

namespace {
Vyr::RefObj* CreateLeap() { return new DskLeapMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskLeapMover, "DskLeapMover", nullptr, &CreateLeap, nullptr, nullptr,
                    VYR_BASE(DskLeapMover, Vyr::HierMover))

DskLeapMover::DskLeapMover(float dx_, float dy_, float height_, float speed_)
    : dx(dx_), dy(dy_), height(height_), speed(speed_) {}

void DskLeapMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, speed, dt); }

void DskLeapMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (progress >= 0.75f) {
    // Settling back from the offset.
    const float q = S(1.0f - 4.0f * (progress - 0.75f));
    for (Vyr::HierDrawRecord& record : records) {
      record.x += q * dx;
      record.y += q * dy;
    }
    return;
  }
  // Rescales the leap to 0..1, so take-off ends at progress 0.5625.
  const float a = progress / 0.75f;
  float lift, along;
  if (a < 0.75f) {
    // Crouch and take-off.
    lift = S(a / 0.75f);
    along = 0.125f * lift;
  } else {
    // Flight and landing.
    const float t = std::clamp(2.0f * (a - 0.75f), 0.0f, 0.25f);
    // Progress 0.6 gives a = 0.8, t = 0.1, lift 0.6 and along 0.475. The clamp holds lift at 0 and
    // along at 1 from progress 0.65625 until the return.
    lift = 1.0f - 4.0f * t;
    along = 0.125f + 0.875f * (1.0f - lift);
  }
  for (Vyr::HierDrawRecord& record : records) {
    record.x += along * dx;
    record.y += along * dy;
    record.scale_x += 0.1f * lift;
    record.scale_y += 0.1f * lift;
    // Shadow parts grow with the lift but stay on the ground; the other parts move up by
    // subtracting from y.
    if (EmwMoverFrame::IsShadowPart(record, instance)) {
      EmwMoverFrame::ScaleBoth(record, 1.0f + 0.375f * lift);
    } else {
      const float reach = 2.0f * WobbleOf(EmwMoverFrame::BodyPartOf(record, instance)).amplitude + height;
      record.y -= lift * reach;
    }
  }
}
