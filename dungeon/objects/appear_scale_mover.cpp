#include "dungeon/objects/appear_scale_mover.h"

#include <numbers>

#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy_instance.h"

using EmwMoverFrame::ScaleBoth;

namespace {
Vyr::RefObj* CreateAppearScale() { return new EmwAppearScaleMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwAppearScaleMover, "EmwAppearScaleMover", nullptr, &CreateAppearScale, nullptr, nullptr,
                    VYR_BASE(EmwAppearScaleMover, Vyr::HierMover))

void EmwAppearScaleMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, kRate, dt); }

void EmwAppearScaleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  const float k = Vyr::EaseBack(progress);
  for (Vyr::HierDrawRecord& record : records) ScaleBoth(record, k);
}
