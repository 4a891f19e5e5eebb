/*
 * Shifts body parts by the offset and leaves shadow parts near the floor, where they fade and grow
 * with the lift. The push is at full strength from the first frame; once the kill begins, the
 * weight stepped by Update eases it away.
 */
#include "dungeon/objects/control_mover.h"

#include <algorithm>
#include <numbers>

#include "engine/app/app_hooks.h"

using EmwMoverFrame::IsShadowPart;

namespace {
Vyr::RefObj* CreateControl() { return new EmwControlMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwControlMover, "EmwControlMover", nullptr, &CreateControl, nullptr, nullptr,
                    VYR_BASE(EmwControlMover, Vyr::HierMover))
VYR_FORMER_NAME(EmwControlMover, "EmwControllMover")

void EmwControlMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float a = IsBeingKilled() ? Vyr::EaseInOutQuad(std::max(weight, 0.0f)) : 1.0f;
  // An offset of -50 gives 0.5: the shadow keeps 75% of its alpha and grows to 1.5 times its size.
  // Downward pushes clamp to 0 and leave it unchanged.
  const float c = std::clamp(-offset.y * a * 0.01f, 0.0f, 1.0f);  // how high the figure is lifted
  for (Vyr::HierDrawRecord& record : records) {
    if (!IsShadowPart(record, instance)) {
      record.x += a * offset.x;
      record.y += a * offset.y;
    } else {
      EmwMoverFrame::ScaleAlpha(record, 1.0f - 0.5f * c);
      record.x -= 0.01f * c;
      record.y -= 0.004f * c;
      EmwMoverFrame::ScaleBoth(record, 1.0f + c);
    }
  }
}

bool EmwControlMover::Serialize(Vyr::ObjectSerializator* serializator) {
  return HierMover::Serialize(serializator) &&
         EmwMoverFrame::SerializeFloats(serializator, {&reserved, &offset.x, &offset.y});
}
