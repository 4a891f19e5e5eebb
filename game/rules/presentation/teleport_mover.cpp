/*
 * Plays a figure's teleport from one progress value: Update advances it and marks the mover dead
 * at 1, and Apply derives from it the amount b that drives squash, shrink, flash, fade and
 * take-off. Appearing runs b backwards, so both directions share one set of curves.
 */
#include "game/rules/presentation/teleport_mover.h"

#include <cstdint>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/content_record.h"
#include "game/rules/presentation/battle_movers.h"

using namespace DskBattleMoversShared;

namespace {
Vyr::RefObj* CreateTeleport() { return new DskTeleportMover; }
constexpr const char* kDisappearSound = "sound_emw\\teleport_dis.ogg";
}  // namespace

// Made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(DskTeleportMover, "DskTeleportMover", nullptr, &CreateTeleport, nullptr, nullptr,
                    VYR_BASE(DskTeleportMover, Vyr::HierMover))

DskTeleportMover::DskTeleportMover(bool appear_, float speed_, Vyr::Point2D<float> position_)
    : speed(speed_), appear(appear_), position(position_) {
  PlayTeleportSound(appear ? kAppearSound : kDisappearSound, position);
}

void DskTeleportMover::Update(float dt) {
  if (progress >= 1.0f) return;
  HierMover::Update(dt * speed);
  float step = dt * speed;
  // The base has already received the plain step; only progress is sped up. At speed 1 the first
  // half takes 0.4 s and the second 0.5 s.
  if (!appear && progress < 0.5f) step *= 1.25f;
  progress += step;
  if (progress >= 1.0f) {
    progress = 1.0f;
    dead = 1;
  }
}

void DskTeleportMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  // b runs from 0 to 1 while the figure vanishes, backwards while it appears.
  const float b = S(appear ? 1.0f - progress : progress);
  float squash = 1.0f;
  if (b < 0.5f)
    squash = 1.0f - 0.25f * S(2.0f * b);
  else if (b < 0.6f)
    squash = 0.75f + 0.25f * S(10.0f * (b - 0.5f));
  const float shrink = b > 0.5f ? K(2.0f - 2.0f * b) : 1.0f;
  const float fade = b > 0.5f ? 2.0f - 2.0f * b : 1.0f;
  // Purple to blue in the first half, blue to white in the second.
  Vyr::Color flash;
  // At b = 0.25 the first three channels are 64, 0 and 127. The halves meet at 128, 0, 255, and at
  // b = 1 the first channel is 255.5 cut to 255, so it still fits a byte.
  if (b < 0.5f) {
    const float c = 2.0f * b;
    flash = Vyr::Color(uint8_t(int(128.0f * c)), 0, uint8_t(int(255.0f * c)), 255);
  } else {
    const float d = b - 0.5f;
    flash = Vyr::Color(uint8_t(int(255.0f * d + 128.0f)), uint8_t(int(255.0f * d)), 255, 255);
  }
  for (Vyr::HierDrawRecord& record : records) {
    if (EmwMoverFrame::IsShadowPart(record, instance)) {
      // At b = 0.25 half the shadow is left; it is gone by 0.5, where the shrink begins.
      EmwMoverFrame::ScaleAlpha(record, b < 0.5f ? 1.0f - 2.0f * b : 0.0f);
      continue;
    }
    const Vyr::HierBodyPart* part = EmwMoverFrame::BodyPartOf(record, instance);
    record.scale_y *= shrink * squash;
    record.scale_x *= shrink;
    // Parts of a larger wobble phase take off later.
    const float threshold = WobbleOf(part).phase * 0.1f + 0.5f;
    // With phase 1 the threshold is 0.6, so at b = 0.9 the part feeds 0.5 to S; with phase 0 it
    // takes off at 0.5 and feeds 1 at the end.
    if (b > threshold) record.y -= S((b - threshold) / threshold) * 150.0f;
    record.flash_color = flash;
    if (part && part->m_Kind != Vyr::HierBodyPart::KIND_SPRITE) EmwMoverFrame::ScaleAlpha(record, fade);
  }
}

bool DskTeleportMover::Serialize(Vyr::ObjectSerializator* s) {
  return HierMover::Serialize(s) && DskRecord::SerializeFloat(s, progress) && DskRecord::SerializeFloat(s, speed) &&
         s->SerializeBools(&appear, 1) && s->SerializeBools(&saved, 1);
}
