/*
 * Shifts a figure's draw records out along delta and back once per action, using the progress that
 * the base class's Update advances. Parts in render pass 0 shrink while the others lift, both over
 * the first half only.
 */
#include "dungeon/objects/action_mover.h"

#include <cmath>
#include <numbers>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"

using EmwMoverFrame::BodyPartOf;
using EmwMoverFrame::ScaleBoth;
using namespace EmwActionMoversShared;

namespace {
Vyr::RefObj* CreateAction() { return new EmwActionMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwActionMover, "EmwActionMover", nullptr, &CreateAction, nullptr, nullptr,
                    VYR_BASE(EmwActionMover, Vyr::HierMover))

void EmwActionMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float s = std::sin(2.0f * kPi * progress);
  // h runs 0, 0.5, 1, 0.5, 0 at progress 0, 0.25, 0.5, 0.75, 1, so the figure is furthest out
  // halfway and ends where it began. s peaks at 0.25 and is back at 0 by 0.5, so the lift stops
  // there without a jump.
  const float h = (std::cos(2.0f * kPi * progress - kPi) + 1.0f) / 2.0f;
  const bool firstHalf = progress < 0.5f;
  for (Vyr::HierDrawRecord& record : records) {
    record.x += h * delta.x;
    record.y += h * delta.y;
    if (!firstHalf) continue;
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (part && part->m_RenderPass == 0)
      ScaleBoth(record, 1.0f - 0.1f * s);
    else
      record.y -= GetLiftAmplitude(part ? part->m_BobAmplitude : 3.5f) * s * 1.5f;
  }
}
