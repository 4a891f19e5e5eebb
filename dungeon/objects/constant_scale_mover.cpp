/*
 * Apply gives each record the full factor without reading the weight, so the figure changes size
 * at once instead of easing in or out.
 */
#include "dungeon/objects/constant_scale_mover.h"

#include <numbers>

namespace {
Vyr::RefObj* CreateConstantScale() { return new EmwConstantScaleMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwConstantScaleMover, "EmwConstantScaleMover", nullptr, &CreateConstantScale, nullptr, nullptr,
                    VYR_BASE(EmwConstantScaleMover, Vyr::HierMover))

void EmwConstantScaleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  for (Vyr::HierDrawRecord& record : records) EmwMoverFrame::ScaleBoth(record, scale);
}
