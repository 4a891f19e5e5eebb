/*
 * Moves the figure along one sine arc while stretching it vertically, and shrinks its shadow
 * towards the top. Apply first searches the records for the legs and then shifts the parts
 * relative to them, so the search has to finish before the first record is moved.
 */
#include "dungeon/objects/kangaroo_jump_mover.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"
#include "engine/app/app_hooks.h"

using EmwMoverFrame::BodyPartOf;
using EmwMoverFrame::ScaleBoth;
using namespace EmwActionMoversShared;

namespace {
Vyr::RefObj* CreateKangarooJump() { return new EmwKangarooJumpMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwKangarooJumpMover, "EmwKangarooJumpMover", nullptr, &CreateKangarooJump, nullptr, nullptr,
                    VYR_BASE(EmwKangarooJumpMover, Vyr::HierMover))

void EmwKangarooJumpMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float d = elapsed / duration;
  // The inner term climbs from 0 to 1 at mid-hop and falls back, so the stretch begins and ends at
  // nothing.
  const float f = Vyr::EaseInOutQuad(1.0f - std::fabs(2.0f * d - 1.0f));
  const float g = std::sin(d * kPi);
  const float m = g * height;
  const float k = EaseFactor();
  const float h = 1.0f + 0.125f * f;
  // The legs' own stretch is added back to every part, so that they stay where they stand.
  float legs = 0.0f;
  for (const Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (part && part->GetName().find("legs") != std::string::npos) {
      // The first match wins; without one, legs stays 0.
      legs = std::fabs(f * part->m_BobFrequency) * k * part->m_BobAmplitude;
      break;
    }
  }
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (!part || part->m_RenderPass != 0) {
      const float frequency = part ? part->m_BobFrequency : 1.0f, amplitude = part ? part->m_BobAmplitude : 3.5f;
      // For the legs the bracket is zero and just the arc remains. At a legs value of 2 and an own
      // bob of 3.5 it adds -0.375, a slight extra rise.
      record.y += (legs - std::fabs(f * frequency) * k * amplitude) * 0.25f - m;
      record.scale_y *= h;
    } else if (affectShadow) {
      JumpShadow(record, g);
      ScaleBoth(record, 0.7f + 0.3f * (1.0f - g));
    }
  }
}
