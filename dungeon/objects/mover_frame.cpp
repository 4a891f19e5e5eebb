/*
 * Holds the clocks and record helpers that the movers call from their own Update, Apply and
 * Serialize. Each clock runs the base kill step, moves a value owned by the mover and sets dead
 * when that value reaches its end. The record helpers find a record's body part, so that a mover
 * can treat the shadow apart from the body.
 */
#include "dungeon/objects/mover_frame.h"

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"

namespace EmwMoverFrame {

void StepProgress(Vyr::HierMover& mover, float& progress, float rate, float dt) {
  if (progress >= 1.0f) return;
  // The qualified call bypasses virtual dispatch; a plain Update would enter the derived override,
  // which calls back into this clock without end.
  mover.Vyr::HierMover::Update(dt);
  progress += dt * rate;
  if (progress >= 1.0f) {
    progress = 1.0f;
    mover.dead = 1;
  }
}

void StepElapsed(Vyr::HierMover& mover, float& elapsed, float end, float dt, bool scaledKill) {
  // A clock of no length (or one saved past its end) has nothing left to run: it ends now instead
  // of keeping the mover for ever.
  if (elapsed >= end) {
    mover.dead = 1;
    return;
  }
  // With end 4 and dt 0.1 the scaled kill step gets 0.025. The check on end still matters after
  // the test above: a delayed clock at -1 with end 0 gets this far.
  mover.Vyr::HierMover::Update(scaledKill && end > 0.0f ? dt / end : dt);
  elapsed += dt;
  if (elapsed >= end) {
    elapsed = end;
    mover.dead = 1;
  }
}

const Vyr::HierBodyPart* BodyPartOf(const Vyr::HierDrawRecord& record, const Vyr::HierHierarchyInstance* instance) {
  if (!record.element || !instance || !instance->GetHierarchy()) return nullptr;
  const auto& parts = instance->GetHierarchy()->BodyParts();
  const int index = record.element->bodyPartIndex;
  return index >= 0 && static_cast<size_t>(index) < parts.size() ? parts[static_cast<size_t>(index)] : nullptr;
}

bool IsShadowPart(const Vyr::HierDrawRecord& record, const Vyr::HierHierarchyInstance* instance) {
  const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
  // A record whose part cannot be found counts as body.
  return part && part->m_RenderPass == 0;
}


bool g_outlinePass = false;

void TintToward(Vyr::Color& color, Vyr::Color tint, float o) {
  // For a tint channel of 128 at o 0.5 the factor is (64 + 127.5) / 256, about 0.75.
  const float rest = 255.0f * (1.0f - o);
  color = Vyr::Color::Scale(color, (tint.r() * o + rest) / 256.0f, (tint.g() * o + rest) / 256.0f,
                            (tint.b() * o + rest) / 256.0f, (tint.a() * o + rest) / 256.0f);
}


bool SerializeColor(Vyr::ObjectSerializator* serializator, Vyr::Color& color) {
  uint32_t argb = color.argb;
  const bool ok = serializator->Serialize32(&argb, 1);
  color = Vyr::Color(argb);
  return ok;
}


void StepCountdown(Vyr::HierMover& mover, float& value, float rate, float dt) {
  mover.Vyr::HierMover::Update(dt);
  value -= dt * rate;
  if (value <= 0.0f) {
    value = 0.0f;
    mover.dead = 1;
  }
}

}  // namespace EmwMoverFrame
