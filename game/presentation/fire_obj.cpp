/*
 * Registers the burning patch with a default factory and answers whether a board point lies within
 * it.
 */
#include "game/presentation/fire_obj.h"

namespace {
Vyr::RefObj* CreateFire() { return new DskFireObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskFireObj, "DskFireObj", nullptr, &CreateFire, nullptr, nullptr,
                    VYR_BASE(DskFireObj, EmwDungObj))

bool DskFireObj::Covers(float px, float py) const {
  const float dx = px - x, dy = py - y;
  // Comparing squares avoids a square root.
  return dx * dx + dy * dy < radius * radius;
}
