/*
 * Bobs the figure's parts on a running clock and tints them as they are drawn. Update advances the
 * clock, scaled by multi, and Apply derives the offsets from it afresh, adding them to the records
 * it is given. The clock is serialized with the colours, so a loaded mover resumes at the same
 * point of its bob.
 */
#include "dungeon/objects/hier_mover_boss_idle.h"

#include <cmath>
#include <numbers>
#include <string>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_body_part.h"

using EmwMoverFrame::BodyPartOf;

namespace {
Vyr::RefObj* CreateBossIdle() { return new HierMoverBossIdle; }
}  // namespace

VYR_IMPLEMENT_CLASS(HierMoverBossIdle, "HierMoverBossIdle", nullptr, &CreateBossIdle, nullptr, nullptr,
                    VYR_BASE(HierMoverBossIdle, Vyr::HierMover))

void HierMoverBossIdle::Update(float dt) {
  HierMover::Update(dt);
  time += dt * multi;
}

void HierMoverBossIdle::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float k = EaseFactor();
  const auto bob = [&](const Vyr::HierBodyPart& part) {
    // The absolute sine makes the bob one-sided: amplitude 4, k 0.5 and a sine of -1 give 2, not
    // -2.
    return std::fabs(std::sin(part.m_BobFrequency * time)) * k * part.m_BobAmplitude;
  };
  // Stays 0 when no part matches, so the parts then bob without a common shift. The first match in
  // draw order wins.
  float planted = 0.0f;
  for (const Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (part && part->GetName().find("leg_left") != std::string::npos) {
      planted = bob(*part);
      break;
    }
  }
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (!part) continue;
    // Pass 0 parts take no bob and no tint, only the colour's alpha.
    if (part->m_RenderPass == 0) {
      EmwMoverFrame::ScaleAlpha(record, static_cast<float>(color.a()) / 256.0f);
    } else {
      // With planted at 3, a part whose own bob is 5 moves by -2, while the leg itself gets 0.
      record.y += planted - bob(*part);
      record.flash_color = Vyr::Color::Modulate(record.flash_color, flashColor);
      record.color = Vyr::Color::Modulate(record.color, color);
    }
  }
}

bool HierMoverBossIdle::Serialize(Vyr::ObjectSerializator* serializator) {
  // Two values kept for the record's layout; what is read back is dropped.
  float spare[2] = {0.0f, 0.0f};
  // The order of the values is the record's layout, and the first failing step skips the rest.
  return HierMover::Serialize(serializator) &&
         EmwMoverFrame::SerializeFloats(serializator, {&time, &multi, &spare[0], &spare[1]}) &&
         EmwMoverFrame::SerializeColor(serializator, color) && EmwMoverFrame::SerializeColor(serializator, flashColor);
}
