/*
 * Multiplies the mover's factors into the scale each record already has, so several scalings
 * combine; the weight stepped in Update plays no part here.
 */
#include "dungeon/objects/xy_scale_mover.h"

#include <numbers>

namespace {
Vyr::RefObj* CreateXYScale() { return new EmwXYScaleMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwXYScaleMover, "EmwXYScaleMover", nullptr, &CreateXYScale, nullptr, nullptr,
                    VYR_BASE(EmwXYScaleMover, Vyr::HierMover))

void EmwXYScaleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  for (Vyr::HierDrawRecord& record : records) {
    record.scale_x *= scale.x;
    record.scale_y *= scale.y;
  }
}
