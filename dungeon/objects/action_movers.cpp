#include "dungeon/objects/action_movers.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/easing.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/texture.h"

using EmwMoverFrame::BodyPartOf;
using EmwMoverFrame::ScaleAlpha;
using EmwMoverFrame::ScaleBoth;
using EmwMoverFrame::ShiftShadow;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

Vyr::RefObj* CreateJump() { return new EmwJumpMover; }
Vyr::RefObj* CreateKangarooJump() { return new EmwKangarooJumpMover; }
Vyr::RefObj* CreateJumpFloat() { return new EmwJumpFloatMover; }
Vyr::RefObj* CreateJumpFlex() { return new EmwJumpFlexMover; }
Vyr::RefObj* CreateSmash() { return new EmwSmashMover; }
Vyr::RefObj* CreateFallDown() { return new EmwFallDownMover; }
Vyr::RefObj* CreateAccel() { return new EmwAccelMover; }
Vyr::RefObj* CreateHit() { return new EmwHitMover; }
Vyr::RefObj* CreateMonsterShake() { return new EmwMonsterShakeMover; }
Vyr::RefObj* CreateLegStomp() { return new EmwLegStompMover; }
Vyr::RefObj* CreateBleat() { return new EmwBleatMover; }
Vyr::RefObj* CreateLaugh() { return new EmwLaughMover; }
Vyr::RefObj* CreateAction() { return new EmwActionMover; }
Vyr::RefObj* CreateSpiderLob() { return new EmwSpiderLobAttackMover; }
Vyr::RefObj* CreateZombiePlant() { return new EmwZombiePlantAttackMover; }
Vyr::RefObj* CreateMonsterCast() { return new EmwMonsterCastMover; }
Vyr::RefObj* CreateRotate() { return new EmwRotateMover; }

// The spider's lob takes its slot from the action mover's pool.
static_assert(sizeof(EmwSpiderLobAttackMover) == sizeof(EmwActionMover));

// The rise of the shadow's light and size shared by the jumps: alpha x (0.7 + 0.3 (1 - a)), shadow
// shift 20 by a.
void JumpShadow(Vyr::HierDrawRecord& record, float a) {
  ScaleAlpha(record, 0.7f + 0.3f * (1.0f - a));
  ShiftShadow(record, 20.0f, a);
}
}  // namespace

// Made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwJumpMover, "EmwJumpMover", nullptr, &CreateJump, nullptr, nullptr,
                    VYR_BASE(EmwJumpMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwKangarooJumpMover, "EmwKangarooJumpMover", nullptr, &CreateKangarooJump, nullptr, nullptr,
                    VYR_BASE(EmwKangarooJumpMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwJumpFloatMover, "EmwJumpFloatMover", nullptr, &CreateJumpFloat, nullptr, nullptr,
                    VYR_BASE(EmwJumpFloatMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwJumpFlexMover, "EmwJumpFlexMover", nullptr, &CreateJumpFlex, nullptr, nullptr,
                    VYR_BASE(EmwJumpFlexMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwSmashMover, "EmwSmashMover", nullptr, &CreateSmash, nullptr, nullptr,
                    VYR_BASE(EmwSmashMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwFallDownMover, "EmwFallDownMover", nullptr, &CreateFallDown, nullptr, nullptr,
                    VYR_BASE(EmwFallDownMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwAccelMover, "EmwAccelMover", nullptr, &CreateAccel, nullptr, nullptr,
                    VYR_BASE(EmwAccelMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwHitMover, "EmwHitMover", nullptr, &CreateHit, nullptr, nullptr,
                    VYR_BASE(EmwHitMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwMonsterShakeMover, "EmwMonsterShakeMover", nullptr, &CreateMonsterShake, nullptr, nullptr,
                    VYR_BASE(EmwMonsterShakeMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwLegStompMover, "EmwLegStompMover", nullptr, &CreateLegStomp, nullptr, nullptr,
                    VYR_BASE(EmwLegStompMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwBleatMover, "EmwBleatMover", nullptr, &CreateBleat, nullptr, nullptr,
                    VYR_BASE(EmwBleatMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwLaughMover, "EmwLaughMover", nullptr, &CreateLaugh, nullptr, nullptr,
                    VYR_BASE(EmwLaughMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwActionMover, "EmwActionMover", nullptr, &CreateAction, nullptr, nullptr,
                    VYR_BASE(EmwActionMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwSpiderLobAttackMover, "EmwSpiderLobAttackMover", nullptr, &CreateSpiderLob, nullptr, nullptr,
                    VYR_BASE(EmwSpiderLobAttackMover, EmwActionMover))
VYR_IMPLEMENT_CLASS(EmwZombiePlantAttackMover, "EmwZombiePlantAttackMover", nullptr, &CreateZombiePlant, nullptr,
                    nullptr, VYR_BASE(EmwZombiePlantAttackMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwMonsterCastMover, "EmwMonsterCastMover", nullptr, &CreateMonsterCast, nullptr, nullptr,
                    VYR_BASE(EmwMonsterCastMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwRotateMover, "EmwRotateMover", nullptr, &CreateRotate, nullptr, nullptr,
                    VYR_BASE(EmwRotateMover, Vyr::HierMover))

EmwHopMover::EmwHopMover(float height_, float duration_, bool affectShadow_)
    : duration(duration_), height(height_), affectShadow(affectShadow_ ? 1 : 0) {}

void EmwHopMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

void EmwJumpMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float c = 0.6f * duration;
  float a, lift;
  if (elapsed < c) {
    a = std::sin(elapsed / c * kPi);
    lift = a * height;
  } else {
    a = std::sin((elapsed - c) / (0.4f * duration) * kPi);
    lift = 0.4f * height * a;
  }
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= lift;
    } else if (affectShadow) {
      JumpShadow(record, a);
      ScaleBoth(record, 1.0f + 0.3f * a);
    }
  }
}

void EmwKangarooJumpMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float d = elapsed / duration;
  const float f = Vyr::EaseInOutQuad(1.0f - std::fabs(2.0f * d - 1.0f));
  const float g = std::sin(d * kPi);
  const float m = g * height;
  const float k = EaseFactor();
  const float h = 1.0f + 0.125f * f;
  // The legs' own stretch is added back to every part, so that they stay where they stand.
  float legs = 0.0f;
  for (const Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (part && part->GetName().find("legs") != std::string::npos) {
      legs = std::fabs(f * part->m_BobFrequency) * k * part->m_BobAmplitude;
      break;
    }
  }
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (!part || part->m_RenderPass != 0) {
      const float frequency = part ? part->m_BobFrequency : 1.0f, amplitude = part ? part->m_BobAmplitude : 3.5f;
      record.y += (legs - std::fabs(f * frequency) * k * amplitude) * 0.25f - m;
      record.scale_y *= h;
    } else if (affectShadow) {
      JumpShadow(record, g);
      ScaleBoth(record, 0.7f + 0.3f * (1.0f - g));
    }
  }
}

EmwJumpFloatMover::EmwJumpFloatMover(float height_, float jumpTime_, float floatTime_, float fallTime_)
    : height(height_), jumpTime(jumpTime_), floatTime(floatTime_), fallTime(fallTime_) {}

void EmwJumpFloatMover::Update(float dt) {
  EmwMoverFrame::StepElapsed(*this, elapsed, jumpTime + floatTime + fallTime, dt, true);
}

void EmwJumpFloatMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float e = elapsed;
  float lift = 0.0f;
  if (e <= 0.0f) {
    lift = 0.0f;
  } else if (e <= jumpTime) {
    lift = Vyr::EaseBack(e / jumpTime) * height;
  } else if (e <= jumpTime + floatTime) {
    const float n = Vyr::PerlinNoise3D(e * 0.019f, e * 0.005f, e / 0.011f);
    lift = ((n + 1.0f) * 0.5f * 10.0f - 5.0f) + height;
  } else if (e < jumpTime + floatTime + fallTime) {
    lift = (1.0f - (e - jumpTime - floatTime) / fallTime) * height;
  }
  const float g = lift / height;
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= lift;
    } else {
      ShiftShadow(record, 30.0f, g);
      ScaleBoth(record, 1.0f + g);
    }
  }
}

EmwJumpFlexMover::EmwJumpFlexMover(float flexPower_, float speedMult, bool forPlayer_, float delay)
    : phase(-delay), flexPower(flexPower_), rate(8.0f * speedMult), forPlayer(forPlayer_ ? 1 : 0) {}

void EmwJumpFlexMover::Update(float dt) {
  if (phase >= 2.5f) return;
  float step = dt;
  if (phase < 0.0f) {
    const float before = phase;
    phase += dt;
    if (phase <= 0.0f) return;
    // The frame that ends the delay advances by as much as the delay still had to run.
    step = -before;
    phase = 0.0f;
  }
  HierMover::Update(step);
  phase += step * rate;
  if (phase >= 2.5f) {
    phase = 2.5f;
    dead = 1;
  }
}

void EmwJumpFlexMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (phase <= 0.0f) return;
  float b;
  if (phase < 0.5f) {
    const float c = 2.0f * phase - 1.0f;
    b = std::fabs(c * c * c);
  } else if (phase < 1.5f) {
    b = 1.5f * Vyr::EaseInOutQuad(phase - 0.5f);
  } else {
    b = 1.5f - 0.5f * Vyr::EaseInOutQuad(phase - 1.5f);
  }
  const float d = (b - 1.0f) * flexPower + 1.0f;
  for (Vyr::HierDrawRecord& record : records) {
    if (EmwMoverFrame::IsShadowPart(record, instance)) continue;
    record.scale_y *= d;
    if (forPlayer) record.y += (1.0f - d) * 55.0f;
  }
}

EmwSmashMover::EmwSmashMover(float height_, float duration_, float delay, bool affectShadow_)
    : duration(duration_), elapsed(-delay), height(height_), affectShadow(affectShadow_ ? 1 : 0) {}

void EmwSmashMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

void EmwSmashMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (elapsed < 0.0f) return;
  const float c = 0.85f * duration;
  float d;
  if (elapsed < c) {
    d = Vyr::EaseInOutQuad(elapsed / c);
  } else {
    const float x = (elapsed - c) / (duration - c);
    d = 1.0f - x * x * x * x;
  }
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= d * height;
    } else if (affectShadow) {
      ScaleAlpha(record, 1.0f - 0.5f * d);
      ShiftShadow(record, 20.0f, d);
      ScaleBoth(record, 1.0f + d);
    }
  }
}

EmwFallDownMover::EmwFallDownMover(float height_, float duration_, bool keelRight, float delay)
    : duration(duration_), elapsed(-delay), height(height_), side(keelRight ? 1 : -1) {}

void EmwFallDownMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

void EmwFallDownMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (elapsed < 0.0f) return;
  // The fall is complete at 90 % of the duration.
  const float a = std::min(elapsed / duration * 1.1111112f, 1.0f);
  const float b = a < 0.5f ? 2.0f * a : 1.0f - (a - 0.5f);
  const float r = std::max((a - 0.25f) / 0.75f * kPi / 2.0f, 0.0f);
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= b * height;
      record.rotation += static_cast<float>(side) * r;
    } else {
      ScaleAlpha(record, 1.0f - 0.5f * a);
      ShiftShadow(record, 20.0f, b);
      ScaleBoth(record, 1.0f + a);
    }
  }
}

EmwAccelMover::EmwAccelMover(float duration_, float delay, float accelX, float accelY)
    : duration(duration_), elapsed(-delay), accel(accelX, accelY) {}

void EmwAccelMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

Vyr::Point2D<float> EmwAccelMover::GetOffset() const {
  if (elapsed < 0.0f) return {0.0f, 0.0f};
  const float squared = elapsed * elapsed;
  return {accel.x * squared, accel.y * squared};
}

void EmwAccelMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (elapsed < 0.0f) return;
  const Vyr::Point2D<float> offset = GetOffset();
  const float t = elapsed / duration;
  const float h = 20.0f * t * t;
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.x += offset.x;
      record.y += offset.y;
    } else {
      // The shadow follows the sideways motion only and drifts as the figure rises.
      ScaleAlpha(record, 1.0f - 0.5f * t);
      record.y -= 0.4f * h;
      record.x += offset.x - h;
      ScaleBoth(record, 1.0f + t);
    }
  }
}

EmwHitMover::EmwHitMover(float strength_, float rate_, Vyr::Color color_)
    : strength(strength_), rate(rate_), noiseTime(Vyr::FxUniform() * 20.0f), color(color_) {}

void EmwHitMover::Update(float dt) {
  noiseTime += dt * 50.0f;
  EmwMoverFrame::StepCountdown(*this, remaining, rate, dt);
}

void EmwHitMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float n = noiseTime;
  const float g = Vyr::EaseInOutQuad(remaining) * std::fabs(strength);
  const float dx = Vyr::PerlinNoise3D(n, 0.5f * n, 0.33f * n);
  const float dy = Vyr::PerlinNoise3D(0.3f - 0.33f * n, n + 0.2f, 0.5f * n + 0.1f);
  // 1 when the hit starts, 0 when it ends.
  const float o = (std::cos(remaining * kPi - kPi) + 1.0f) / 2.0f;
  for (Vyr::HierDrawRecord& record : records) {
    record.x += dx * g;
    record.y += dy * 0.5f * g;
    if (EmwMoverFrame::IsShadowPart(record, instance)) continue;
    if (strength > 0.0f)
      EmwMoverFrame::TintToward(record.color, color, o);
    else
      record.flash_color = Vyr::Color::Lerp(record.flash_color, color, o);
  }
}

EmwMonsterShakeMover::EmwMonsterShakeMover(float chargeTime_, float shake_, float grow_)
    : chargeTime(chargeTime_), shake(shake_), grow(grow_) {}

void EmwMonsterShakeMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, 1.0f / chargeTime, dt); }

void EmwMonsterShakeMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float a = grow * progress, b = 1.0f + a;
  const Vyr::Texture* texture = instance && instance->GetHierarchy() ? instance->GetHierarchy()->GetTexture() : nullptr;
  for (Vyr::HierDrawRecord& record : records) {
    // A sprite grows about the point at half its width and three quarters of its height.
    if (texture && record.element && !EmwMoverFrame::IsShadowPart(record, instance)) {
      const int32_t id = record.element->GetSpriteId();
      if (id >= 0 && static_cast<uint32_t>(id) < texture->GetSpriteCount()) {
        const Vyr::SpriteRecord& sprite = texture->GetSprite(static_cast<uint32_t>(id));
        record.x += static_cast<float>(sprite.hotX) * a - 0.5f * static_cast<float>(sprite.width) * a;
        record.y += static_cast<float>(sprite.hotY) * a - 0.75f * static_cast<float>(sprite.height) * a;
      }
    }
    const float u = Vyr::FxUniform(), v = Vyr::FxUniform();
    record.x += (2.0f * u - 1.0f) * progress * shake;
    record.y += (v - 1.0f) * progress * shake;  // upwards only
    ScaleBoth(record, b);
  }
}

bool EmwMonsterShakeMover::Serialize(Vyr::ObjectSerializator* serializator) {
  return HierMover::Serialize(serializator) &&
         EmwMoverFrame::SerializeFloats(serializator, {&progress, &chargeTime, &grow, &shake});
}

EmwLegStompMover::EmwLegStompMover(int32_t numStomps, int32_t numLegs_, float speed_, float scale_)
    : stompsLeft(static_cast<float>(numStomps)), numLegs(numLegs_), speed(speed_), scale(scale_) {}

void EmwLegStompMover::Update(float dt) { EmwMoverFrame::StepCountdown(*this, stompsLeft, speed, dt); }

void EmwLegStompMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float t = stompsLeft;
  const float f = t - std::floor(t);  // the phase of the current stomp
  const float k = EaseFactor() * scale;
  const float divisor = numLegs < 3 ? 1.0f : static_cast<float>(numLegs - 1);
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (!part) continue;
    if (part->m_BodyType == 0) {
      record.y += std::sin(6.0f * kPi * f) * 2.0f * k;
    } else if (part->m_BodyType == 1) {
      record.y += (std::cos(2.0f * f * kPi - kPi) + 1.0f) * 0.5f * 4.0f * k;
      record.x += Vyr::PerlinNoise3D(10.0f * t, -20.0f * t, 0.0f) * 3.0f * k;
    } else {
      const std::string& name = part->GetName();
      if (name.size() < 5 || name.compare(0, 4, "leg_") != 0) continue;
      // A fifth character that is no digit puts the leg's phase outside the stomp: it stays down.
      const float i = static_cast<float>(name[4] - '0');
      const float x = std::clamp(2.0f * f - i / divisor, 0.0f, 1.0f);
      const float m = (std::cos(2.0f * kPi * x - kPi) + 1.0f) / 2.0f;
      record.y -= m * m * 8.0f * k;
    }
  }
}

void EmwBleatMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, 1.5f, dt); }

void EmwBleatMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float lift = Vyr::EaseInOutQuad(std::sin(progress * kPi)) * 5.0f * EaseFactor();
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (part && part->m_BodyType == 0) record.y += lift;
  }
}

void EmwLaughMover::Update(float dt) {
  if (elapsed > duration) return;
  HierMover::Update(dt);
  elapsed += dt;
  if (elapsed > duration) {
    elapsed = duration;
    dead = 1;
  }
}

void EmwLaughMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  float a = IsBeingKilled() ? Vyr::EaseInOutQuad(std::max(weight, 0.0f)) : 1.0f;
  const float e = elapsed, ramp = 0.3f * duration;
  if (e < ramp)
    a *= e / ramp;
  else if (e > 0.7f * duration)
    a *= (duration - e) / ramp;
  const float n = Vyr::PerlinNoise3D(-4.1f * e, e / duration, 1.23f);
  const float lift = ((n + 1.0f) * 0.5f * 10.0f - 4.0f) * a;
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (part && part->m_RenderPass != 0 && part->m_BodyType == 0) record.y += lift;
  }
}

bool EmwLaughMover::Serialize(Vyr::ObjectSerializator* serializator) {
  return HierMover::Serialize(serializator) && EmwMoverFrame::SerializeFloats(serializator, {&elapsed, &duration});
}

EmwGenericActionMover::EmwGenericActionMover(float dx, float dy, float speed, uint8_t numActions)
    : count(numActions < 2 ? 1 : numActions), delta(dx, dy), rate(speed) {}

void EmwGenericActionMover::Update(float dt) {
  progress += dt * rate;
  HierMover::Update(dt);
  if (progress < 1.0f) return;
  if (count <= 1) {
    count = 0;
    progress = 1.0f;
    dead = 1;
  } else {
    --count;
    progress = 0.0f;  // the next action starts
  }
}

void EmwActionMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float s = std::sin(2.0f * kPi * progress);
  const float h = (std::cos(2.0f * kPi * progress - kPi) + 1.0f) / 2.0f;
  const bool firstHalf = progress < 0.5f;
  for (Vyr::HierDrawRecord& record : records) {
    record.x += h * delta.x;
    record.y += h * delta.y;
    if (!firstHalf) continue;
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (part && part->m_RenderPass == 0)
      ScaleBoth(record, 1.0f - 0.1f * s);
    else
      record.y -= GetLiftAmplitude(part ? part->m_BobAmplitude : 3.5f) * s * 1.5f;
  }
}

float EmwSpiderLobAttackMover::GetLiftAmplitude(float bobAmplitude) { return (std::fabs(bobAmplitude) + 10.0f) * 2.5f; }

void EmwZombiePlantAttackMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float s = std::sin(2.0f * kPi * progress);
  const float h = (std::cos(2.0f * kPi * progress - kPi) + 1.0f) / 2.0f;
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = BodyPartOf(record, instance);
    if (!part || part->m_BodyType != 0) continue;
    record.x += h * delta.x;
    record.y += h * delta.y;
    if (progress < 0.5f) record.y -= s * part->m_BobAmplitude * 1.5f;
  }
}

void EmwMonsterCastMover::Update(float dt) {
  if (autoKill > 0.0f) {
    autoKill -= dt;
    if (autoKill <= 0.0f) Kill(0.2f);
  }
  HierMover::Update(dt);
  elapsed += dt;
}

void EmwMonsterCastMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float e = elapsed, H = height;
  const float rise = e < 1.0f ? Vyr::EaseBack(e) * H : H;
  const float lift = 0.25f * H * (std::cos(e * kPi - kPi) + 1.0f) / 2.0f + EaseFactor() * 0.75f * rise;
  const float d = 1.0f - lift / H;
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= lift;
    } else {
      ScaleAlpha(record, d);
      ShiftShadow(record, 20.0f, 1.0f - d);
      ScaleBoth(record, d);
    }
  }
}

bool EmwMonsterCastMover::Serialize(Vyr::ObjectSerializator* serializator) {
  return HierMover::Serialize(serializator) && EmwMoverFrame::SerializeFloats(serializator, {&elapsed, &height});
}

void EmwRotateMover::Update(float dt) { EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt); }

void EmwRotateMover::Apply(float, Vyr::HierDrawList&, Vyr::HierHierarchyInstance* instance) {
  // One flag for the class: turning may rebuild the attached effects, which must not turn again.
  static bool applying = false;
  if (elapsed < 0.0f || applying || !instance) return;
  const Vyr::HierHierarchy* hierarchy = instance->GetHierarchy();
  const int32_t count = hierarchy ? hierarchy->direction_count : 0;
  if (count <= 0) {
    dead = 1;  // nothing to turn through
    return;
  }
  applying = true;
  if (startDir == 255) startDir = instance->GetCurrentDir();
  const int32_t k = static_cast<int32_t>(elapsed / duration * static_cast<float>(steps) + 0.5f);
  const auto wrapped = static_cast<uint8_t>(startDir + sign * k + count);
  instance->SetCurrentDir(static_cast<uint8_t>(wrapped % count));
  applying = false;
}
