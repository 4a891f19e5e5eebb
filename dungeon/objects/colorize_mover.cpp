#include "dungeon/objects/colorize_mover.h"

#include <numbers>

using EmwMoverFrame::IsShadowPart;

namespace {
Vyr::RefObj* CreateColorize() { return new EmwColorizeMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwColorizeMover, "EmwColorizeMover", nullptr, &CreateColorize, nullptr, nullptr,
                    VYR_BASE(EmwColorizeMover, Vyr::HierMover))

EmwColorizeMover::EmwColorizeMover(float duration_, Vyr::Color multiColor_, Vyr::Color addColor_, float fadeTime_,
                                   float delay)
    : elapsed(-delay), duration(duration_), fadeTime(fadeTime_), multiColor(multiColor_), addColor(addColor_) {}

void EmwColorizeMover::Update(float dt) {
  if (duration < 0.0f || elapsed < duration) elapsed += dt;
  // Checked on every update, not only after a step: a kill with time 0 leaves elapsed at its end.
  if (duration >= 0.0f && elapsed >= duration) {
    elapsed = duration;
    dead = 1;
  }
}

void EmwColorizeMover::Kill(float time) {
  if (time >= 0.0f)
    fadeTime = time;
  else
    time = fadeTime;
  elapsed = time;
  duration = 2.0f * time;
}

float EmwColorizeMover::Strength() const {
  if (elapsed <= 0.0f) return 0.0f;
  if (elapsed < fadeTime) return elapsed / fadeTime;
  if (duration > 0.0f && fadeTime > 0.0f && elapsed > duration - fadeTime) return (duration - elapsed) / fadeTime;
  return 1.0f;
}

void EmwColorizeMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (EmwMoverFrame::g_outlinePass) return;
  const float a = Strength();
  for (Vyr::HierDrawRecord& record : records) {
    if (IsShadowPart(record, instance)) continue;
    EmwMoverFrame::TintToward(record.color, multiColor, a);
    if (addColor.a() != 0) record.flash_color = Vyr::Color::Lerp(record.flash_color, addColor, a);
  }
}

bool EmwColorizeMover::Serialize(Vyr::ObjectSerializator* serializator) {
  return HierMover::Serialize(serializator) &&
         EmwMoverFrame::SerializeFloats(serializator, {&elapsed, &duration, &fadeTime}) &&
         EmwMoverFrame::SerializeColor(serializator, multiColor) &&
         EmwMoverFrame::SerializeColor(serializator, addColor);
}
