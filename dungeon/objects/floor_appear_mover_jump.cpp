/*
 * Replaces the base's plain slide with a three-phase leap, still driven by the countdown in the
 * base's Update. Apply turns the remaining share into progress, switches the wing state during the
 * hover, and moves the body or scales the shadow by what Lift returns.
 */
#include "dungeon/objects/floor_appear_mover_jump.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/perlin_noise.h"

namespace {
Vyr::RefObj* CreateFloorAppearJump() { return new EmwFloorAppearMoverJump; }
}  // namespace

static_assert(sizeof(EmwFloorAppearMoverJump) == sizeof(EmwFloorAppearMover),
              "the jumping mover lives in its base's pool slots");

VYR_IMPLEMENT_CLASS(EmwFloorAppearMoverJump, "EmwFloorAppearMoverJump", nullptr, &CreateFloorAppearJump, nullptr,
                    nullptr, VYR_BASE(EmwFloorAppearMoverJump, EmwFloorAppearMover))

EmwFloorAppearMoverJump::Wings& EmwFloorAppearMoverJump::SharedWings() {
  static Wings wings = Wings::Unset;
  return wings;
}

float EmwFloorAppearMoverJump::Lift(float a) const {
  // Positive offsets lie below the floor. With height 200 and an easing from 0 to 1, the leap runs
  // from 200 to -150.
  if (a < 0.5f) return height - Vyr::Ease(easing, 2.0f * a) * 1.75f * height;
  if (a < 0.9f) {
    const float c = (a - 0.5f) / 0.39999998f;
    const float noise = Vyr::PerlinNoise3D(c * 0.19f, 0.0f, 0.0f);
    // The envelope is 0 at both ends of the hover and full after 1/32 of it, so the noise joins
    // the leap and the landing at -0.75 x height without a jump.
    return std::min((1.0f - std::fabs(2.0f * c - 1.0f)) * 16.0f, 1.0f) * 25.0f * noise - 0.75f * height;
  }
  return ((a - 0.9f) / 0.100000024f - 1.0f) * 0.75f * height;
}

void EmwFloorAppearMoverJump::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float a = reverse ? remaining : 1.0f - remaining;
  if (a >= 0.5f && a < 0.9f && instance) {
    const float c = (a - 0.5f) / 0.39999998f;
    const Wings beat = c < 0.25f ? Wings::Open : c < 0.5f ? Wings::Closed : c < 0.75f ? Wings::Open : Wings::Closed;
    if (beat != SharedWings()) {
      SharedWings() = beat;
      instance->SetState(beat == Wings::Open ? "wings_open" : "wings_close", 0.05f);
    }
  }
  const float v = Lift(a);
  // Height 200 gives the shadow a scale of 0.5 at offset 200, 1.375 at -150 and 1 once landed.
  const float shrink = height != 0.0f ? 1.0f - v / height * 0.5f : 1.0f;
  for (Vyr::HierDrawRecord& record : records) {
    if (EmwMoverFrame::IsShadowPart(record, instance))
      EmwMoverFrame::ScaleBoth(record, shrink);
    else
      record.y += v;
  }
}
