/*
 * Drives a single 0-to-1 progress value: Update raises it, or lowers it to the end of the mover
 * once returning is set, and Apply turns it into the fade, tint and flattening of the figure's
 * draw records.
 */
#include "dungeon/objects/mage_electro_disappear.h"

#include <algorithm>
#include <numbers>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/geometry.h"
#include "engine/core/object_serializator.h"

using EmwMoverFrame::IsShadowPart;
using EmwMoverFrame::ScaleAlpha;

namespace {
Vyr::RefObj* CreateElectro() { return new EmwMageElectroDisappear; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwMageElectroDisappear, "EmwMageElectroDisappear", nullptr, &CreateElectro, nullptr, nullptr,
                    VYR_BASE(EmwMageElectroDisappear, Vyr::HierMover))

void EmwMageElectroDisappear::Update(float dt) {
  if (returning) {
    // Coming back from 1 takes a third of a second, against a fifth for the way out.
    value -= dt * 3.0f;
    if (value <= 0.0f) {
      value = 0.0f;
      dead = 1;
    }
  } else {
    value = std::min(value + dt * 5.0f, 1.0f);
  }
}

void EmwMageElectroDisappear::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (value < 0.0f) return;
  const Vyr::Color electric(0, 0, 255, 255);
  for (Vyr::HierDrawRecord& record : records) {
    ScaleAlpha(record, 1.0f - value);
    // Shadow parts just fade; they keep their flash colour and height.
    if (IsShadowPart(record, instance)) continue;
    record.flash_color = Vyr::Color::Lerp(electric, record.flash_color, value);
    // Replaces whatever vertical scale the record had.
    record.scale_y = 1.0f - value;
  }
}

bool EmwMageElectroDisappear::Serialize(Vyr::ObjectSerializator* s) {
  // Stored as a bool, so the byte is converted before and after.
  bool isReturning = returning != 0;
  const bool ok = HierMover::Serialize(s) && Vyr::SerializeFloats(s, {&value}) && s->SerializeBools(&isReturning, 1);
  returning = isReturning ? 1 : 0;
  return ok;
}
