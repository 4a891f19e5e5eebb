#include "dungeon/objects/bleat_mover.h"

#include <cmath>
#include <numbers>

#include "dungeon/objects/action_movers.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/app/app_hooks.h"

using EmwMoverFrame::BodyPartOf;
using namespace EmwActionMoversShared;

namespace {
Vyr::RefObj* CreateBleat() { return new EmwBleatMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwBleatMover, "EmwBleatMover", nullptr, &CreateBleat, nullptr, nullptr,
                    VYR_BASE(EmwBleatMover, Vyr::HierMover))

void EmwBleatMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, 1.5f, dt); }

void EmwBleatMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float lift = Vyr::EaseInOutQuad(std::sin(progress * kPi)) * 5.0f * EaseFactor();
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (part && part->m_BodyType == 0) record.y += lift;
  }
}
