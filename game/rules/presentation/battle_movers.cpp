#include "game/rules/presentation/battle_movers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/shared_random.h"
#include "engine/anim/easing.h"
#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/core/object_serializator.h"
#include "game/rules/content/content_record.h"

namespace {

Vyr::RefObj* CreateTeleport() { return new DskTeleportMover; }
Vyr::RefObj* CreateTeleportBolt() { return new DskTeleportBoltMover; }
Vyr::RefObj* CreatePlayerWalk() { return new DskPlayerWalkMover; }
Vyr::RefObj* CreateLeap() { return new DskLeapMover; }
Vyr::RefObj* CreateXYScale() { return new DskXYScaleMover; }
Vyr::RefObj* CreateMonsterCast() { return new DskMonsterCastMover; }
Vyr::RefObj* CreateRotate() { return new DskRotateMover; }

constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kAppearSound = "sound_emw\\teleport_app.ogg";
constexpr const char* kDisappearSound = "sound_emw\\teleport_dis.ogg";

// S, the quadratic ease in and out, and K, the ease-out that overshoots.
float S(float x) { return Vyr::EaseInOutQuad(x); }
float K(float x) { return Vyr::EaseBack(x); }

// x over d; a phase of no length has already run its course (no division by 0).
float Portion(float x, float d) { return d > 0.0f ? x / d : 1.0f; }

// The wobble of the body part a record draws; a record whose part cannot be reached wobbles as a new
// part does.
struct Wobble {
  float phase = 0.0f;
  float amplitude = 3.5f;
  float frequency = 1.0f;
};
Wobble WobbleOf(const Vyr::HierBodyPart* part) {
  return part ? Wobble{part->m_BobPhase, part->m_BobAmplitude, part->m_BobFrequency} : Wobble{};
}

void PlayTeleportSound(const char* name, Vyr::Point2D<float> at) {
  if (EmwDungeonBase* scene = EmwDungeonBase::GetCurrent())
    scene->PlayDungSoundByName(name, at.x, at.y, 1.0f, 1.0f, 0.0f, EDSP_MEDIUM);
}

}  // namespace

// Made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(DskTeleportMover, "DskTeleportMover", nullptr, &CreateTeleport, nullptr, nullptr,
                    VYR_BASE(DskTeleportMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(DskTeleportBoltMover, "DskTeleportBoltMover", nullptr, &CreateTeleportBolt, nullptr, nullptr,
                    VYR_BASE(DskTeleportBoltMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(DskPlayerWalkMover, "DskPlayerWalkMover", nullptr, &CreatePlayerWalk, nullptr, nullptr,
                    VYR_BASE(DskPlayerWalkMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(DskLeapMover, "DskLeapMover", nullptr, &CreateLeap, nullptr, nullptr,
                    VYR_BASE(DskLeapMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(DskXYScaleMover, "DskXYScaleMover", nullptr, &CreateXYScale, nullptr, nullptr,
                    VYR_BASE(DskXYScaleMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(DskMonsterCastMover, "DskMonsterCastMover", nullptr, &CreateMonsterCast, nullptr, nullptr,
                    VYR_BASE(DskMonsterCastMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(DskRotateMover, "DskRotateMover", nullptr, &CreateRotate, nullptr, nullptr,
                    VYR_BASE(DskRotateMover, Vyr::HierMover))

// ---- teleport ----

DskTeleportMover::DskTeleportMover(bool appear_, float speed_, Vyr::Point2D<float> position_)
    : speed(speed_), appear(appear_), position(position_) {
  PlayTeleportSound(appear ? kAppearSound : kDisappearSound, position);
}

void DskTeleportMover::Update(float dt) {
  if (progress >= 1.0f) return;
  HierMover::Update(dt * speed);
  float step = dt * speed;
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
  if (b < 0.5f) {
    const float c = 2.0f * b;
    flash = Vyr::Color(uint8_t(int(128.0f * c)), 0, uint8_t(int(255.0f * c)), 255);
  } else {
    const float d = b - 0.5f;
    flash = Vyr::Color(uint8_t(int(255.0f * d + 128.0f)), uint8_t(int(255.0f * d)), 255, 255);
  }
  for (Vyr::HierDrawRecord& record : records) {
    if (EmwMoverFrame::IsShadowPart(record, instance)) {
      EmwMoverFrame::ScaleAlpha(record, b < 0.5f ? 1.0f - 2.0f * b : 0.0f);
      continue;
    }
    const Vyr::HierBodyPart* part = EmwMoverFrame::BodyPartOf(record, instance);
    record.scale_y *= shrink * squash;
    record.scale_x *= shrink;
    // Parts of a larger wobble phase take off later.
    const float threshold = WobbleOf(part).phase * 0.1f + 0.5f;
    if (b > threshold) record.y -= S((b - threshold) / threshold) * 150.0f;
    record.flash_color = flash;
    if (part && part->m_Kind != Vyr::HierBodyPart::KIND_SPRITE) EmwMoverFrame::ScaleAlpha(record, fade);
  }
}

bool DskTeleportMover::Serialize(Vyr::ObjectSerializator* s) {
  return HierMover::Serialize(s) && DskRecord::SerializeFloat(s, progress) && DskRecord::SerializeFloat(s, speed) &&
         s->SerializeBools(&appear, 1) && s->SerializeBools(&saved, 1);
}

DskTeleportBoltMover::DskTeleportBoltMover(bool appear_, Vyr::Color color_, Vyr::Point2D<float> position)
    : color(color_), appear(appear_) {
  if (appear) PlayTeleportSound(kAppearSound, position);
}

void DskTeleportBoltMover::Update(float dt) {
  EmwMoverFrame::StepProgress(*this, progress, appear ? 3.0f : 5.0f, dt);
}

void DskTeleportBoltMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float c = S(std::clamp(appear ? progress : 1.0f - progress, 0.0f, 1.0f));
  for (Vyr::HierDrawRecord& record : records) {
    EmwMoverFrame::ScaleAlpha(record, c);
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

// ---- walk ----

DskPlayerWalkMover::DskPlayerWalkMover(uint32_t footSound, EmwDungObj* owner_) : foot_sound(footSound), owner(owner_) {}

EmwDungObj* DskPlayerWalkMover::GetOwner() const { return owner.GetAs<EmwDungObj>(); }

void DskPlayerWalkMover::Update(float dt) {
  EmwMoverFrame::StepWeight(*this, dt);
  const float step = dt * multi;
  elapsed += step;
  EmwDungObj* walker = GetOwner();
  if (!walker) return;
  stepAccumulator += step;
  // While the step frequency is still unknown (negative) the product is negative: no footsteps.
  if (stepAccumulator * stepFrequency > kPi) {
    if (EmwDungeonBase* scene = EmwDungeonBase::GetCurrent()) {
      const float gain =
          static_cast<float>(minStepGain + (maxStepGain - minStepGain) * EmwRandom::VisualUniform());
      scene->PlayDungSoundType(static_cast<int32_t>(foot_sound), walker->x, walker->y, gain, 1.0f);
    }
    stepAccumulator -= kPi / stepFrequency;
  }
}

void DskPlayerWalkMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  for (Vyr::HierDrawRecord& record : records) {
    const Vyr::HierBodyPart* part = EmwMoverFrame::BodyPartOf(record, instance);
    // The footsteps follow the wobble of the first part of body type 2.
    if (stepFrequency < 0.0f && part && part->m_BodyType == 2) stepFrequency = part->m_BobFrequency;
    if (EmwMoverFrame::IsShadowPart(record, instance)) continue;
    const Wobble w = WobbleOf(part);
    // At most 0: the figure rises twice a stride, less as a kill fade lowers the weight.
    record.y += std::fabs(std::sin(w.frequency * elapsed + w.phase)) * (weight - 2.0f) * weight * w.amplitude;
  }
}

bool DskPlayerWalkMover::Serialize(Vyr::ObjectSerializator* s) {
  if (!HierMover::Serialize(s) || !DskRecord::SerializeFloat(s, elapsed) || !DskRecord::SerializeFloat(s, multi)) return false;
  // Older records end here: the walker reloads without footsteps.
  if (s->GetVersion() < kOwnerVersion) return true;
  if (!s->Serialize32(&foot_sound, 1)) return false;
  if (EmwDungeonBase* scene = EmwDungeonBase::GetCurrent()) return scene->SerializeObjRef(&owner, s, 2);
  // Without a scene there is no object to refer to: write none, read and drop the id.
  uint32_t none = 0;
  return s->Serialize32(&none, 1);
}

// ---- leap ----

DskLeapMover::DskLeapMover(float dx_, float dy_, float height_, float speed_)
    : dx(dx_), dy(dy_), height(height_), speed(speed_) {}

void DskLeapMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, speed, dt); }

void DskLeapMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  if (progress >= 0.75f) {
    // Settling back from the offset.
    const float q = S(1.0f - 4.0f * (progress - 0.75f));
    for (Vyr::HierDrawRecord& record : records) {
      record.x += q * dx;
      record.y += q * dy;
    }
    return;
  }
  const float a = progress / 0.75f;
  float lift, along;
  if (a < 0.75f) {
    // Crouch and take-off.
    lift = S(a / 0.75f);
    along = 0.125f * lift;
  } else {
    // Flight and landing.
    const float t = std::clamp(2.0f * (a - 0.75f), 0.0f, 0.25f);
    lift = 1.0f - 4.0f * t;
    along = 0.125f + 0.875f * (1.0f - lift);
  }
  for (Vyr::HierDrawRecord& record : records) {
    record.x += along * dx;
    record.y += along * dy;
    record.scale_x += 0.1f * lift;
    record.scale_y += 0.1f * lift;
    if (EmwMoverFrame::IsShadowPart(record, instance)) {
      EmwMoverFrame::ScaleBoth(record, 1.0f + 0.375f * lift);
    } else {
      const float reach = 2.0f * WobbleOf(EmwMoverFrame::BodyPartOf(record, instance)).amplitude + height;
      record.y -= lift * reach;
    }
  }
}

// ---- scale pulse and cast hover ----

DskXYScaleMover::DskXYScaleMover(float sx_, float sy_, float rise_, float hold_, float fall_)
    : sx(sx_), sy(sy_), rise(rise_), hold(hold_), fall(fall_) {}

void DskXYScaleMover::Update(float dt) {
  EmwMoverFrame::StepWeight(*this, dt);
  // Checked before the step: the mover lives one frame past its end.
  if (elapsed >= rise + hold + fall) dead = 1;
  elapsed += dt;
}

void DskXYScaleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  float k = 1.0f;
  if (elapsed <= rise)
    k = K(Portion(elapsed, rise));
  else if (elapsed > rise + hold)
    k = 1.0f - K(std::min(Portion(elapsed - rise - hold, fall), 1.0f));
  const float fx = (sx - 1.0f) * k + 1.0f, fy = (sy - 1.0f) * k + 1.0f;
  for (Vyr::HierDrawRecord& record : records) {
    record.scale_x *= fx;
    record.scale_y *= fy;
  }
}

DskMonsterCastMover::DskMonsterCastMover(float height_, float rise_, float hold_, float fall_)
    : height(height_), rise(rise_), hold(hold_), fall(fall_) {}

void DskMonsterCastMover::Update(float dt) {
  EmwMoverFrame::StepWeight(*this, dt);
  if (elapsed >= rise + hold + fall) dead = 1;
  elapsed += dt;
}

void DskMonsterCastMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  float k = 1.0f;
  if (elapsed <= rise) {
    k = K(Portion(elapsed, rise));
  } else if (elapsed > rise + hold) {
    const float r = 1.0f - Portion(elapsed - rise - hold, fall);
    k = r * (2.0f - r);
  }
  // The hover bobs between 0.75 and 1 of the height, once every 2 seconds.
  const float bob = (std::cos(kPi * elapsed - kPi) + 1.0f) * 0.5f * 0.25f + 0.75f;
  const float lift = bob * height * k;
  const float f = height != 0.0f ? 1.0f - lift / height : 1.0f;
  for (Vyr::HierDrawRecord& record : records) {
    if (!EmwMoverFrame::IsShadowPart(record, instance)) {
      record.y -= lift;
      continue;
    }
    EmwMoverFrame::ScaleAlpha(record, f);
    record.x -= 20.0f * (1.0f - f);
    record.y -= 8.0f * (1.0f - f);
    EmwMoverFrame::ScaleBoth(record, f);
  }
}

// ---- rotation ----

DskRotateMover::DskRotateMover(float duration_, uint8_t rot_, bool clockwise_, float delay)
    : duration(duration_), elapsed(-delay), rot(rot_), clockwise(clockwise_) {}

void DskRotateMover::Update(float dt) {
  // A delayed mover counts its delay down; one that waits for its turn does not age.
  if (elapsed < 0.0f || started) elapsed += dt;
  EmwMoverFrame::StepWeight(*this, dt);
}

void DskRotateMover::Apply(float dt, Vyr::HierDrawList&, Vyr::HierHierarchyInstance* instance) {
  if (elapsed < 0.0f || dt <= 0.0f || !instance) return;
  // One rotation at a time: a mover that has not started waits while another has.
  for (Vyr::HierMover* mover = instance->GetFirstMover(); mover; mover = mover->GetNext()) {
    auto* other = mover != this ? Vyr::Cast<DskRotateMover>(mover) : nullptr;
    if (other && other->started) {
      if (!started) return;
      break;
    }
  }
  started = true;
  if (!startCaptured) {
    startDir = instance->GetCurrentDir();
    startCaptured = true;
  }
  const Vyr::HierHierarchy* hierarchy = instance->GetHierarchy();
  const int32_t n = hierarchy ? hierarchy->direction_count : 0;
  if (n <= 0) {
    dead = 1;
    return;
  }
  // The end is taken before the turn is worked out: a duration of 0 ends without dividing by it.
  if (elapsed >= duration) {
    instance->SetCurrentDir(startDir);
    dead = 1;
    elapsed = duration;
    return;
  }
  float s = (clockwise ? 1.0f : -1.0f) * static_cast<float>(rot) * elapsed / duration;
  if (s < 0.0f) s += static_cast<float>(n) * std::trunc(1.0f - s / static_cast<float>(n));
  const int32_t steps = static_cast<int32_t>(std::trunc(s)) % 256;
  instance->SetCurrentDir(static_cast<uint8_t>((startDir + steps) % n));
}
