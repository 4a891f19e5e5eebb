/*
 * Moves a wandering ball of electricity through the dungeon, bouncing it off walls until its
 * bounces or its life time run out, then fades and removes it. UpdateObj advances age, animation,
 * fade and heading; OnWallHit reflects the velocity or starts the fade. Both start a fade by
 * setting fade to 1, which UpdateObj then counts down and DrawScale turns into a smaller size.
 */
#include "dungeon/objects/electric_bolt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/load_texture.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_random.h"
#include "engine/core/object_serializator.h"
#include "engine/render/transform.h"

namespace {
Vyr::RefObj* CreateBolt() { return new EmwElectricBolt; }

constexpr float kPi = std::numbers::pi_v<float>;
float Random() { return static_cast<float>(EmwRandom::VisualUniform()); }

Vyr::Point2D<float> Rotated(Vyr::Point2D<float> v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

VYR_IMPLEMENT_CLASS(EmwElectricBolt, "EmwElectricBolt", nullptr, &CreateBolt, nullptr, nullptr,
                    VYR_BASE(EmwElectricBolt, EmwDungObj))

EmwElectricBolt::EmwElectricBolt() {
  Vyr::Texture* loaded = EmwLoadTexture(kTexture);
  texture_ = loaded;
  // Released only after texture_ has been set, so the texture is not given up before the member
  // holds it.
  if (loaded) loaded->Release();
  // A random starting point keeps bolts made together from flickering in step.
  animTime = Random() * 5.0f;
  spin = Random();
  radius = 40.0f;
  flags = FLAG_COLLIDES_WITH_WALLS | FLAG_BLOCKING | FLAG_MAIN_PASS | FLAG_SAVED | FLAG_LIGHT_PASS | FLAG_PROP |
          FLAG_NO_MISSILES | FLAG_IGNORES_SPECIAL_EDGES;
}

EmwElectricBolt::~EmwElectricBolt() = default;

bool EmwElectricBolt::UpdateObj(float dt, EmwDungeonBase* scene) {
  const float before = age;
  age += dt;
  // A negative age is a delay: the bolt neither moves nor animates, and Draw shows nothing.
  if (age < 0) return true;
  const float step = before < 0 ? -before : dt;
  animTime += step;
  constexpr float kCycle = kFrames * kFrameTime;
  // An infinite or NaN clock would survive the wrap below and then be cast to int in Draw.
  if (!std::isfinite(animTime)) animTime = 0;
  if (animTime > kCycle) {
    animTime = std::fmod(animTime, kCycle);
    if (animTime == 0) animTime = kCycle;
  }
  if (IsFading()) {
    // At fadeSpeed 1 the fade from 1 to 0 takes half a second.
    fade -= 2.0f * step * fadeSpeed;
    if (fade < 0) {
      if (scene && IsInScene()) scene->RemoveDungObj(this, 0.3f);
      return true;
    }
  }
  // Below about 2.2 units per second the bolt counts as stopped and sets off at full speed in a
  // random direction.
  if (velocity.x * velocity.x + velocity.y * velocity.y < 5.0f) {
    const Vyr::Point2D<float> heading = Rotated({0.0f, 1.0f}, Random() * 2.0f * kPi);
    velocity = {heading.x * speed, heading.y * speed};
  }
  if (scene && IsInScene()) scene->MoveDungObj(this, velocity.x * step, velocity.y * step);
  turnTimer -= step;
  if (turnTimer <= 0) {
    turnTimer = 1.0f + Random();
    // Every one to two seconds the bolt turns by 45 to 90 degrees, to either side, and about half
    // of the turns make a sound.
    float turn = kPi / 4.0f + Random() * kPi / 4.0f;
    if (EmwRandom::VisualNext() & 1u) turn = -turn;
    velocity = Rotated(velocity, turn);
    if ((EmwRandom::VisualNext() & 1u) && scene) {
      const std::string sound = "sound_emw\\missile_elec" + std::to_string(1 + EmwRandom::VisualNext() % 2) + ".ogg";
      scene->PlayDungSoundByName(sound, x, y, 0.3f + Random() * 0.1f, 1.0f, 0.0f, EDSP_MEDIUM);
    }
  }
  // Only the update that crosses lifeTime starts the fade. With an age starting at 0, a lifeTime
  // of 0 or less is never crossed, and the bolt does not expire by age.
  if (before < lifeTime && lifeTime <= age && !IsFading()) fade = 1.0f;
  return true;
}

int EmwElectricBolt::OnWallHit(EmwDungeonBase* scene, float nx, float ny, bool) {
  if (IsFading()) return 1;
  if (scene) {
    scene->PlayDungSoundByName(kWallSound, x, y, 0.7f + Random() * 0.3f, 0.9f + Random() * 0.2f);
    Vyr::StrongRef<EmwPartFXObj> spark(new EmwPartFXObj);
    spark->SetEffect(kHitEffect, 0.0f, 0.0f, 0.0f);
    // Without an effect instance the spark is not inserted, and the local reference lets it go.
    if (spark->GetEffectInstance()) {
      spark->Follow(this, true, false);
      scene->InsertDungObj(spark.Get(), false);
    }
  }
  if (bounces > 0) {
    const float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    if (length > 0) {
      const float ux = velocity.x / length, uy = velocity.y / length;
      const float d = ux * nx + uy * ny;
      // Mirrors the direction about the wall and keeps the speed; the normal must have length 1.
      // Velocity (3, 4) against normal (0, -1) gives d -0.8 and becomes (3, -4).
      velocity = {(ux - 2 * d * nx) * length, (uy - 2 * d * ny) * length};
    }
    --bounces;
  } else {
    fade = 1.0f;
  }
  return 1;
}

float EmwElectricBolt::DrawScale() const {
  // Age is tested before the fade, so a bolt that starts fading within its first half second keeps
  // its small starting size.
  if (age < 0.15f) return 0.25f;
  if (age < 0.5f) return 0.65f;
  if (IsFading()) return fade < 0.5f ? 0.25f : 0.75f;
  return 1.0f;
}

void EmwElectricBolt::Draw(EmwDungeonBase* scene) {
  if (!(age > 0) || !texture_) return;
  const float scale = DrawScale();
  // The clock stays in one cycle of frames; its end counts as the last frame.
  const auto frame = static_cast<uint32_t>(std::clamp(static_cast<int>(animTime / kFrameTime), 0, int(kFrames) - 1));
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  // Cancels the view's vertical scale so the bolt stays round; the saved transform is put back
  // afterwards, or later drawing would be stretched too.
  DX8::Scale(1.0f, 1.0f / EmwView::VerticalScale(scene));
  texture_->DrawEx(kFirstSprite + frame, x, y, spin, scale, scale, 0.0f, 0xFFFFFFFFu);
  // A second layer, three frames ahead and a quarter turn round, covers the first.
  texture_->DrawEx(kFirstSprite + (frame + 3) % kFrames, x, y, spin + kPi / 2, scale, scale, 0.0f, 0xFFFFFFFFu);
  DX8::SetTransform(saved);
}

void EmwElectricBolt::Render(float, EmwDungeonBase* scene) { Draw(scene); }
void EmwElectricBolt::RenderLight(float, EmwDungeonBase* scene) { Draw(scene); }

bool EmwElectricBolt::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  auto f32 = [s](float& value) { return Vyr::SerializeFloats(s, {&value}); };
  if (!f32(velocity.x) || !f32(velocity.y) || !f32(age) || !f32(fade) || !f32(spin) || !f32(turnTimer) ||
      !f32(speed) || !f32(fadeSpeed) || !s->Serialize32(reinterpret_cast<uint32_t*>(&bounces), 1) || !f32(lifeTime))
    return false;
  // A NaN or infinite velocity would fail the stopped test in UpdateObj for good; zero passes it
  // and gets a new heading.
  if (s->IsLoading() && !(std::isfinite(velocity.x) && std::isfinite(velocity.y))) velocity = {0.0f, 0.0f};
  return scene && scene->SerializeObjRef(&source_, s, 2);
}
