/*
 * Turns a figure step by step by setting its current direction from elapsed time. Update advances
 * the clock through StepElapsed, and Apply works out the direction afresh from the start
 * direction, so a skipped frame loses no steps.
 */
#include "dungeon/objects/rotate_mover.h"

#include <numbers>

#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"

namespace {
Vyr::RefObj* CreateRotate() { return new EmwRotateMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwRotateMover, "EmwRotateMover", nullptr, &CreateRotate, nullptr, nullptr,
                    VYR_BASE(EmwRotateMover, Vyr::HierMover))

void EmwRotateMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

void EmwRotateMover::Apply(float, Vyr::HierDrawList&, Vyr::HierHierarchyInstance* instance) {
  // One flag for the class: turning may rebuild the attached effects, which must not turn again.
  static bool applying = false;
  if (elapsed < 0.0f || applying || !instance) return;
  const Vyr::HierHierarchy* hierarchy = instance->GetHierarchy();
  const int32_t count = hierarchy ? hierarchy->direction_count : 0;
  if (count <= 0) {
    dead = 1;  // nothing to turn through
    return;
  }
  applying = true;
  // 255 means not chosen yet; the facing is taken once, so later calls measure from the same
  // start.
  if (startDir == 255) startDir = instance->GetCurrentDir();
  // Rounds to the nearest step: 0.25 s of a 1 s turn with 16 steps gives 4.5, cut to 4. From
  // direction 2 of 16 with sign -1 that is 2 - 4 + 16 = 14; adding count keeps the sum from going
  // negative before the modulo.
  const int32_t k = static_cast<int32_t>(elapsed / duration * static_cast<float>(steps) + 0.5f);
  const auto wrapped = static_cast<uint8_t>(startDir + sign * k + count);
  instance->SetCurrentDir(static_cast<uint8_t>(wrapped % count));
  applying = false;
}
