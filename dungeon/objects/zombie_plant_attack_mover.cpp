/*
 * Pushes the records of body type 0 out along delta and back once per run of progress, with a hop
 * on the way out.
 */
#include "dungeon/objects/zombie_plant_attack_mover.h"

#include <cmath>
#include <numbers>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover.h"

using EmwMoverFrame::BodyPartOf;
using namespace EmwActionMoversShared;

namespace {
Vyr::RefObj* CreateZombiePlant() { return new EmwZombiePlantAttackMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwZombiePlantAttackMover, "EmwZombiePlantAttackMover", nullptr, &CreateZombiePlant, nullptr,
                    nullptr, VYR_BASE(EmwZombiePlantAttackMover, Vyr::HierMover))

void EmwZombiePlantAttackMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float s = std::sin(2.0f * kPi * progress);
  // A smooth bump: 0 at progress 0, 0.5 at 0.25, 1 at 0.5 and 0 again at 1.
  const float h = (std::cos(2.0f * kPi * progress - kPi) + 1.0f) / 2.0f;
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (!part || part->m_BodyType != 0) continue;
    record.x += h * delta.x;
    record.y += h * delta.y;
    // Past half way the sine is negative and would push the body down, so the hop ends there.
    if (progress < 0.5f) record.y -= s * part->m_BobAmplitude * 1.5f;
  }
}
