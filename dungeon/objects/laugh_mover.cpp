/*
 * Shakes the main body up and down with noise under an envelope that fades in and out. Update
 * advances elapsed and marks the mover dead at the end, Apply takes both the noise position and
 * the envelope from elapsed, and Serialize stores elapsed and duration so that a loaded laugh
 * resumes where it was.
 */
#include "dungeon/objects/laugh_mover.h"

#include <algorithm>
#include <numbers>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/app/app_hooks.h"
#include "engine/fx/perlin_noise.h"

using EmwMoverFrame::BodyPartOf;

namespace {
Vyr::RefObj* CreateLaugh() { return new EmwLaughMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwLaughMover, "EmwLaughMover", nullptr, &CreateLaugh, nullptr, nullptr,
                    VYR_BASE(EmwLaughMover, Vyr::HierMover))

void EmwLaughMover::Update(float dt) {
  if (elapsed > duration) return;
  HierMover::Update(dt);
  elapsed += dt;
  if (elapsed > duration) {
    // Held at duration so that duration - e in Apply can't turn negative and flip the bob.
    elapsed = duration;
    dead = 1;
  }
}

void EmwLaughMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  float a = IsBeingKilled() ? Vyr::EaseInOutQuad(std::max(weight, 0.0f)) : 1.0f;
  // For a duration of 2, ramp is 0.6, and the envelope is one half at e = 0.3 and again at e =
  // 1.7.
  const float e = elapsed, ramp = 0.3f * duration;
  if (e < ramp)
    a *= e / ramp;
  else if (e > 0.7f * duration)
    a *= (duration - e) / ramp;
  const float n = Vyr::PerlinNoise3D(-4.1f * e, e / duration, 1.23f);
  // Noise from -1 to 1 gives -4 to 6 before the envelope.
  const float lift = ((n + 1.0f) * 0.5f * 10.0f - 4.0f) * a;
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (part && part->m_RenderPass != 0 && part->m_BodyType == 0) record.y += lift;
  }
}

bool EmwLaughMover::Serialize(Vyr::ObjectSerializator* serializator) {
  return HierMover::Serialize(serializator) && EmwMoverFrame::SerializeFloats(serializator, {&elapsed, &duration});
}
