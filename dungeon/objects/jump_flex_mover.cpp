/*
 * Stretches and squashes a figure vertically for a hop. Update runs the phase through the delay
 * and then to its end, where it marks the mover dead, and Apply maps the phase to one height
 * factor for the parts that are not shadows.
 */
#include "dungeon/objects/jump_flex_mover.h"

#include <cmath>
#include <numbers>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/app/app_hooks.h"

namespace {
Vyr::RefObj* CreateJumpFlex() { return new EmwJumpFlexMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwJumpFlexMover, "EmwJumpFlexMover", nullptr, &CreateJumpFlex, nullptr, nullptr,
                    VYR_BASE(EmwJumpFlexMover, Vyr::HierMover))

EmwJumpFlexMover::EmwJumpFlexMover(float flexPower_, float speedMult, bool forPlayer_, float delay)
    : phase(-delay), flexPower(flexPower_), rate(8.0f * speedMult), forPlayer(forPlayer_ ? 1 : 0) {}

void EmwJumpFlexMover::Update(float dt) {
  if (phase >= 2.5f) return;
  float step = dt;
  if (phase < 0.0f) {
    const float before = phase;
    phase += dt;
    if (phase <= 0.0f) return;
    // The frame that ends the delay advances by as much as the delay still had to run.
    step = -before;
    phase = 0.0f;
  }
  HierMover::Update(step);
  phase += step * rate;
  if (phase >= 2.5f) {
    phase = 2.5f;
    dead = 1;
  }
}

void EmwJumpFlexMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (phase <= 0.0f) return;
  float b;
  if (phase < 0.5f) {
    const float c = 2.0f * phase - 1.0f;
    b = std::fabs(c * c * c);
  } else if (phase < 1.5f) {
    b = 1.5f * Vyr::EaseInOutQuad(phase - 0.5f);
  } else {
    b = 1.5f - 0.5f * Vyr::EaseInOutQuad(phase - 1.5f);
  }
  // The three pieces of b meet at their borders. With flexPower 0.2 the factor goes from 1 to 0.8
  // at phase 0.5, to 1.1 at 1.5 and back to 1 at 2.5.
  const float d = (b - 1.0f) * flexPower + 1.0f;
  for (Vyr::HierDrawRecord& record : records) {
    if (EmwMoverFrame::IsShadowPart(record, instance)) continue;
    record.scale_y *= d;
    // Shifts the parts to offset the changed height: a factor of 0.8 adds 11 to y, and 1.1 takes
    // away 5.5.
    if (forPlayer) record.y += (1.0f - d) * 55.0f;
  }
}
