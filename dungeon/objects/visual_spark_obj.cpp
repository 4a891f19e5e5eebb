/*
 * Flies a spark from its start to its target and steers a separate particle object that follows
 * it. UpdateObj counts the delay down, spawns the trail, then moves the spark and calls
 * UpdateTrail until Arrive ends the flight. The spark itself moves in a straight line; arc and
 * wobble exist just in the trail's emitter offset. Init has to come before the first update, and
 * landed_ stops all later ones.
 */
#include "dungeon/objects/visual_spark_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/app/app_hooks.h"
#include "engine/core/object_serializator.h"
#include "engine/fx/perlin_noise.h"

namespace {
Vyr::RefObj* CreateSpark() { return new EmwVisualSparkObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwVisualSparkObj, "EmwVisualSparkObj", nullptr, &CreateSpark, nullptr, nullptr,
                    VYR_BASE(EmwVisualSparkObj, EmwDungObj))

EmwVisualSparkObj::~EmwVisualSparkObj() = default;

void EmwVisualSparkObj::Init(uint32_t sparkVariant, Vyr::Point2D<float> from, Vyr::Point2D<float> to, float factor,
                             float startDelay) {
  variant = static_cast<int32_t>(sparkVariant);
  start = from;
  target = to;
  speedFactor = factor;
  delay = startDelay;
  speed = 0.0f;
  elapsed = 0.0f;
  landed_ = false;
  SetPos(from.x, from.y);
}

std::string EmwVisualSparkObj::GetFlightEffectName() const {
  return "effects\\summon_spark_" + std::to_string(variant) + ".vyr";
}

std::string EmwVisualSparkObj::GetLandingEffectName() const {
  return "effects\\summon_spark_exp_" + std::to_string(variant) + ".vyr";
}

EmwPartFXObj* EmwVisualSparkObj::GetFlightEffect() const { return flightEffect.GetAs<EmwPartFXObj>(); }

void EmwVisualSparkObj::SpawnFlightEffect(EmwDungeonBase* scene) {
  if (!scene) return;
  Vyr::StrongRef<EmwPartFXObj> trail(new EmwPartFXObj);
  trail->SetEffect(GetFlightEffectName().c_str(), 0.0f, 0.0f, 0.0f);
  if (trail->GetEffectInstance()) {
    trail->Follow(this, true, false);
    // The trail takes over the spark's effect-step bit whether it is set or clear.
    trail->flags = (trail->flags & ~uint32_t(FLAG_EFFECT_STEP)) | (flags & FLAG_EFFECT_STEP);
    // flightEffect is a weak reference, so it is set after the scene has accepted the trail;
    // otherwise the local strong reference drops it on return.
    if (scene->InsertDungObj(trail.Get(), false)) {
      flightEffect = Vyr::WeakRef(trail.Get());
      trail->emitterOffset = trailOffset;
      trail->flags |= FLAG_SAVED;
    }
  }
  scene->PlayDungSoundByName(kStartSound, x, y, 1.0f, 1.0f);
}

bool EmwVisualSparkObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (landed_) return true;
  const float before = delay;
  delay -= dt;
  if (delay > 0.0f) return true;
  // True in the single update where the delay runs out. A spark set up with no delay never gets
  // here with before above 0, so it does not spawn a second trail.
  if (before > 0.0f) SpawnFlightEffect(scene);

  speed = std::min(speed + kAcceleration * dt, kTopSpeed);
  elapsed += dt;
  const float dx = target.x - x, dy = target.y - y;
  const float left = std::sqrt(dx * dx + dy * dy);
  if (left < kArrivalDistance) {
    Arrive(scene);
    return true;
  }
  const float tx = start.x - x, ty = start.y - y;
  const float done = std::sqrt(tx * tx + ty * ty);
  // Progress is the distance from the start over the sum of both distances: 150 done and 50 left
  // give 0.75. The arrival test above leaves at least 2 units, so neither this division nor the
  // ones by left meet zero.
  UpdateTrail(done / (left + done), scene);
  // A negative factor would fly away from the target for ever; it holds the spark still as 0 does.
  const float factor = speedFactor > 0.0f ? speedFactor : 0.0f;
  // Capped at the distance left, so a long frame ends on the target instead of beyond it.
  const float step = std::min(left, dt * speed * factor);
  if (step > 0.0f && scene) scene->MoveDungObj(this, dx / left * step, dy / left * step);
  return true;
}

void EmwVisualSparkObj::Arrive(EmwDungeonBase* scene) {
  // Set first, so an arrival without a scene also ends the updates.
  landed_ = true;
  if (!scene) return;
  if (!arrived) {
    if (EmwPartFXObj* trail = GetFlightEffect()) trail->emitterOffset = {0.0f, 0.0f};
    Vyr::StrongRef<EmwPartFXObj> burst(new EmwPartFXObj);
    burst->SetEffect(GetLandingEffectName().c_str(), 0.0f, 0.0f, 0.0f);
    if (burst->GetEffectInstance()) {
      burst->SetPos(x, y - 1.0f);
      burst->flags |= flags & FLAG_EFFECT_STEP;
      if (scene->InsertDungObj(burst.Get(), false)) {
        burst->autoRelease = true;
        // The burst is moved from the main pass to the floor pass once it is in the scene.
        burst->flags = (burst->flags & ~uint32_t(FLAG_MAIN_PASS)) | FLAG_FLOOR_PASS;
      }
    }
  }
  scene->PlayDungSoundByName(kHitSound, x, y, 1.0f, 1.0f);
  // Removal comes last; after it neither this method nor UpdateObj touches a member.
  if (IsInScene()) scene->RemoveDungObj(this, 0.0f);
}

void EmwVisualSparkObj::UpdateTrail(float f, EmwDungeonBase* scene) {
  EmwPartFXObj* trail = GetFlightEffect();
  if (!trail) return;
  const float e = 1.0f - f;
  Vyr::Point2D<float> offset{e * trailOffset.x, e * trailOffset.y};
  // The wobble's strength: it eases in over the first half second and out again over the second
  // half of the way, so the trail reaches the target without it.
  float c = elapsed < 0.5f ? Vyr::EaseInOutQuad(2.0f * elapsed) : 1.0f;
  if (f > 0.5f) {
    const float g = f - 0.5f;
    // The arc starts at half way. At f 0.625 the ease gives 0.5 and a lift of 35, at 0.75 the full
    // 70, at 0.875 (h 0.5) 52.5, and at 1 nothing is left.
    if (f < 0.75f) {
      offset.y -= Vyr::EaseInOutQuad(4.0f * g) * kArcHeight;
    } else {
      const float h = (f - 0.75f) * 4.0f;
      offset.y -= (1.0f - h * h) * kArcHeight;
    }
    c *= 1.0f - Vyr::EaseInOutQuad(2.0f * g);
  }
  if (c > 0.0f) {
    const float q = speedFactor * elapsed;
    offset.x += Vyr::PerlinNoise3D(q, target.x, target.y - q) * c * kWobble;
    offset.y += Vyr::PerlinNoise3D(target.x - q, target.y, 0.5f * q) * c * kWobble;
  }
  trail->emitterOffset = offset;
  const float v = EmwView::VerticalScale(scene);
  // The offset is added after the division by the vertical scale, so the arc keeps its height
  // whatever the scale.
  EmwDungeonBase::LightSpriteQueue().push_back(
      {x + offset.x, y / v + offset.y, kGlowSprite, kGlowScale, kGlowColour});
}

bool EmwVisualSparkObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  bool ok = s->Serialize32(reinterpret_cast<uint32_t*>(&variant), 1);
  ok = ok && Vyr::SerializeFloats(s, {&start.x, &start.y, &trailOffset.x, &trailOffset.y, &target.x, &target.y,
                                       &speed, &speedFactor, &elapsed, &delay});
  uint8_t flag = arrived ? 1 : 0;
  ok = ok && s->SerializeBytes(&flag, 1);
  arrived = flag != 0;
  // The trail is saved as a reference that the scene resolves, so without a scene the call fails.
  return ok && scene && scene->SerializeObjRef(&flightEffect, s, 2);
}
