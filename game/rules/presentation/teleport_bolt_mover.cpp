/*
 * Drives the quick bolt teleport of a figure: Update moves one progress value, and Apply turns it
 * into a visibility factor that fades the shadow and also sets height, lift and flash of the other
 * parts. Vanishing uses the same curve backwards, at a higher rate.
 */
#include "game/rules/presentation/teleport_bolt_mover.h"

#include <algorithm>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/battle_movers.h"

using namespace DskBattleMoversShared;

namespace {
Vyr::RefObj* CreateTeleportBolt() { return new DskTeleportBoltMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskTeleportBoltMover, "DskTeleportBoltMover", nullptr, &CreateTeleportBolt, nullptr, nullptr,
                    VYR_BASE(DskTeleportBoltMover, Vyr::HierMover))

DskTeleportBoltMover::DskTeleportBoltMover(bool appear_, Vyr::Color color_, Vyr::Point2D<float> position)
    : color(color_), appear(appear_) {
  if (appear) PlayTeleportSound(kAppearSound, position);
}

void DskTeleportBoltMover::Update(float dt) {
  EmwMoverFrame::StepProgress(*this, progress, appear ? 3.0f : 5.0f, dt);
}

void DskTeleportBoltMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  // Both directions share c, which grows as the figure becomes visible: at progress 0.25 an
  // appearing figure feeds 0.25 to S, a disappearing one 0.75.
  const float c = S(std::clamp(appear ? progress : 1.0f - progress, 0.0f, 1.0f));
  for (Vyr::HierDrawRecord& record : records) {
    EmwMoverFrame::ScaleAlpha(record, c);
    // Shadows only fade; the stretch and lift below would pull them off the floor.
    if (EmwMoverFrame::IsShadowPart(record, instance)) continue;
    record.flash_color = Vyr::Color::Lerp(record.flash_color, color, c);
    record.scale_y = c;
    record.y -= (1.0f - c) * 40.0f;
  }
}

bool DskTeleportBoltMover::Serialize(Vyr::ObjectSerializator* s) {
  return HierMover::Serialize(s) && DskRecord::SerializeFloat(s, progress) && s->Serialize32(&color.argb, 1) &&
         s->SerializeBools(&appear, 1);
}
