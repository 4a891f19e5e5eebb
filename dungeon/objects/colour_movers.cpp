#include "dungeon/objects/colour_movers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/easing.h"
#include "engine/anim/hier_body_part.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"

using EmwMoverFrame::BodyPartOf;
using EmwMoverFrame::IsShadowPart;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

Vyr::RefObj* CreateColorBlink() { return new EmwColorBlinkMover; }
Vyr::RefObj* CreateColorize() { return new EmwColorizeMover; }
Vyr::RefObj* CreateConstantScale() { return new EmwConstantScaleMover; }
Vyr::RefObj* CreateXYScale() { return new EmwXYScaleMover; }
Vyr::RefObj* CreateControll() { return new EmwControllMover; }
Vyr::RefObj* CreateFlying() { return new EmwFlyingMover; }
Vyr::RefObj* CreateBossIdle() { return new HierMoverBossIdle; }
Vyr::RefObj* CreateHierPart() { return new EmwHierPartMover; }
}  // namespace

// Made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwColorBlinkMover, "EmwColorBlinkMover", nullptr, &CreateColorBlink, nullptr, nullptr,
                    VYR_BASE(EmwColorBlinkMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwColorizeMover, "EmwColorizeMover", nullptr, &CreateColorize, nullptr, nullptr,
                    VYR_BASE(EmwColorizeMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwConstantScaleMover, "EmwConstantScaleMover", nullptr, &CreateConstantScale, nullptr, nullptr,
                    VYR_BASE(EmwConstantScaleMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwXYScaleMover, "EmwXYScaleMover", nullptr, &CreateXYScale, nullptr, nullptr,
                    VYR_BASE(EmwXYScaleMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwControllMover, "EmwControllMover", nullptr, &CreateControll, nullptr, nullptr,
                    VYR_BASE(EmwControllMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwFlyingMover, "EmwFlyingMover", nullptr, &CreateFlying, nullptr, nullptr,
                    VYR_BASE(EmwFlyingMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(HierMoverBossIdle, "HierMoverBossIdle", nullptr, &CreateBossIdle, nullptr, nullptr,
                    VYR_BASE(HierMoverBossIdle, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwHierPartMover, "EmwHierPartMover", nullptr, &CreateHierPart, nullptr, nullptr,
                    VYR_BASE(EmwHierPartMover, Vyr::HierMover))

// No kill step: only a kill at once ends it.
void EmwColorBlinkMover::Update(float dt) { phase += dt * rate; }

void EmwColorBlinkMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float d = (std::cos(phase * kPi - kPi) + 1.0f) / 2.0f;
  for (Vyr::HierDrawRecord& record : records)
    if (!IsShadowPart(record, instance)) EmwMoverFrame::TintToward(record.color, color, d);
}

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

void EmwConstantScaleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  for (Vyr::HierDrawRecord& record : records) EmwMoverFrame::ScaleBoth(record, scale);
}

void EmwXYScaleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  for (Vyr::HierDrawRecord& record : records) {
    record.scale_x *= scale.x;
    record.scale_y *= scale.y;
  }
}

void EmwControllMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float a = IsBeingKilled() ? Vyr::EaseInOutQuad(std::max(weight, 0.0f)) : 1.0f;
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

bool EmwControllMover::Serialize(Vyr::ObjectSerializator* serializator) {
  return HierMover::Serialize(serializator) &&
         EmwMoverFrame::SerializeFloats(serializator, {&reserved, &offset.x, &offset.y});
}

EmwFlyingMover::EmwFlyingMover(float speedMulti_) : phase(Vyr::FxRandom(-5000.0f, -4000.0f)), speedMulti(speedMulti_) {}

void EmwFlyingMover::Update(float dt) {
  HierMover::Update(dt);
  phase += dt * speedMulti;
  const float gap = targetHeight - height;
  const float step = gap * followRate * dt;
  height = std::fabs(step) >= std::fabs(gap) ? targetHeight : height + step;
}

void EmwFlyingMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float kt = followRate * phase;
  float drift = height / 2.0f;
  if (drift > 0.1f) drift *= Vyr::PerlinNoise3D(kt, 666.0f - 0.666f * kt, 0.1f * kt);
  float hover = height;
  if (hover > 0.1f) hover *= Vyr::PerlinNoise3D(-kt, 0.2f * kt, 333.0f - 0.333f * kt);
  const float k = EaseFactor();
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (part && part->m_RenderPass == 0) {
      record.x += drift / 2.0f;
    } else {
      const float frequency = part ? part->m_BobFrequency : 1.0f, bobPhase = part ? part->m_BobPhase : 0.0f;
      const float amplitude = part ? part->m_BobAmplitude : 3.5f;
      const float w = std::sin(phase * frequency + bobPhase) * amplitude;
      record.y -= (w + hover) * k;
      record.x += drift;
    }
  }
}

bool EmwFlyingMover::Serialize(Vyr::ObjectSerializator* serializator) {
  return HierMover::Serialize(serializator) &&
         EmwMoverFrame::SerializeFloats(serializator, {&phase, &speedMulti, &height, &targetHeight, &followRate});
}

void HierMoverBossIdle::Update(float dt) {
  HierMover::Update(dt);
  time += dt * multi;
}

void HierMoverBossIdle::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float k = EaseFactor();
  const auto bob = [&](const Vyr::HierBodyPart& part) {
    return std::fabs(std::sin(part.m_BobFrequency * time)) * k * part.m_BobAmplitude;
  };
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
    if (part->m_RenderPass == 0) {
      EmwMoverFrame::ScaleAlpha(record, static_cast<float>(color.a()) / 256.0f);
    } else {
      record.y += planted - bob(*part);
      record.flash_color = Vyr::Color::Modulate(record.flash_color, flashColor);
      record.color = Vyr::Color::Modulate(record.color, color);
    }
  }
}

bool HierMoverBossIdle::Serialize(Vyr::ObjectSerializator* serializator) {
  // Two values kept for the record's layout; what is read back is dropped.
  float spare[2] = {0.0f, 0.0f};
  return HierMover::Serialize(serializator) &&
         EmwMoverFrame::SerializeFloats(serializator, {&time, &multi, &spare[0], &spare[1]}) &&
         EmwMoverFrame::SerializeColor(serializator, color) && EmwMoverFrame::SerializeColor(serializator, flashColor);
}

void EmwHierPartMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

void EmwHierPartMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (entries.empty()) return;
  const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  const float s = Vyr::EaseInOutQuad(1.0f - std::fabs(2.0f * t - 1.0f));
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (!part) continue;
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& e) { return e.name == part->GetName(); });
    if (entry == entries.end()) continue;
    record.x += s * entry->offset.x;
    record.y += s * entry->offset.y;
  }
}
