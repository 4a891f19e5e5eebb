/*
 * Raises the figure by two half sine waves laid end to end within duration and, if affectShadow is
 * set, changes the shadow in step with them.
 */
#include "dungeon/objects/jump_mover.h"

#include <cmath>
#include <numbers>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"

using EmwMoverFrame::ScaleBoth;
using namespace EmwActionMoversShared;

namespace {
Vyr::RefObj* CreateJump() { return new EmwJumpMover; }
}  // namespace

// Made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwJumpMover, "EmwJumpMover", nullptr, &CreateJump, nullptr, nullptr,
                    VYR_BASE(EmwJumpMover, Vyr::HierMover))

void EmwJumpMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float c = 0.6f * duration;
  float a, lift;
  if (elapsed < c) {
    a = std::sin(elapsed / c * kPi);
    lift = a * height;
  } else {
    // a peaks at 1 in both hops, so the shadow reacts as strongly to the low one. With the
    // defaults, elapsed = 0.48 is the middle of the second hop: a = 1, lift = 40.
    a = std::sin((elapsed - c) / (0.4f * duration) * kPi);
    lift = 0.4f * height * a;
  }
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= lift;
    } else if (affectShadow) {
      JumpShadow(record, a);
      ScaleBoth(record, 1.0f + 0.3f * a);
    }
  }
}
