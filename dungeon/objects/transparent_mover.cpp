/*
 * Multiplies the alpha of a figure's draw records by a factor that changes over time. Update moves
 * one value through the delay and the fade and switches the phase; Apply turns it into a factor
 * through Factor and scales each record. The mover marks itself dead once a fade back is complete.
 */
#include "dungeon/objects/transparent_mover.h"

#include <algorithm>
#include <numbers>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"

using EmwMoverFrame::ScaleAlpha;

namespace {
Vyr::RefObj* CreateTransparent() { return new EmwTransparentMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwTransparentMover, "EmwTransparentMover", nullptr, &CreateTransparent, nullptr, nullptr,
                    VYR_BASE(EmwTransparentMover, Vyr::HierMover))

EmwTransparentMover::EmwTransparentMover(float alpha_, float fadeDuration, float delay, float remaining_)
    : remaining(remaining_), alpha(alpha_), rate(fadeDuration <= 0.0f ? 1000000.0f : 1.0f / fadeDuration), value(-delay) {}

void EmwTransparentMover::Update(float dt) {
  // This clock also runs during the delay, so a remaining time shorter than the delay ends the
  // mover before any fading shows.
  if (remaining > 0.0f) {
    remaining -= dt;
    if (remaining <= 0.0f) {
      // Turns back from wherever the fade has got to.
      phase = FADING_OUT;
      // Mirroring the value keeps the factor from jumping when the direction changes. With alpha
      // 0.5 and a value of 0.25 the factor is 0.875; the value becomes 0.75, and the fading-out
      // formula again gives 0.875.
      value = 1.0f - value;
    }
  }
  if (value < 0.0f) {
    // The delay passes in plain seconds and stops at exactly 0, so the rest of a long step is not
    // spent on the fade.
    value = std::min(value + dt, 0.0f);
    return;
  }
  value = std::min(value + dt * rate, 1.0f);
  if (value >= 1.0f) {
    if (phase == FADING_IN)
      phase = HOLDING;
    else if (phase == FADING_OUT)
      dead = 1;
  }
}

float EmwTransparentMover::Factor() const {
  // Held within the fade: during the delay the value is below 0 and would lift the figure's alpha.
  const float v = std::clamp(value, 0.0f, 1.0f);
  // Fading in goes from 1 down to alpha and fading out from alpha back up to 1; with alpha 0.5 a
  // value of 0.5 gives 0.75 either way.
  return (1.0f - alpha) * (phase == FADING_OUT ? v : 1.0f - v) + alpha;
}

void EmwTransparentMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  const float factor = Factor();
  for (Vyr::HierDrawRecord& record : records) ScaleAlpha(record, factor);
}

bool EmwTransparentMover::Serialize(Vyr::ObjectSerializator* s) {
  if (!HierMover::Serialize(s) || !Vyr::SerializeFloats(s, {&alpha}) || !Vyr::SerializeFloats(s, {&rate})) return false;
  // Read into a local first, so that an unknown phase makes the load fail without reaching the
  // member.
  uint32_t savedPhase = phase;
  if (!s->Serialize32(&savedPhase, 1) || !Vyr::SerializeFloats(s, {&value})) return false;
  // A phase it does not know would never end.
  if (savedPhase > FADING_OUT) return false;
  phase = savedPhase;
  return true;
}
