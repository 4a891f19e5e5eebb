/*
 * Flies a sprite from a start to a landing point at constant speed, leaves a decal there and fades
 * out. Init fixes direction and flight time and must come before the first update; `elapsed` then
 * runs from minus the delay up to flightTime and drives both movement and drawing. UpdateObj moves
 * the piece through the scene, so its sector stays right, and starts the fade once it has landed.
 * An optional trail effect is a scene object of its own that follows the piece and gets its height
 * offset from here.
 */
#include "dungeon/scene/load_texture.h"
#include "dungeon/scene/shrapnel_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/core/object_serializator.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"

namespace {
Vyr::RefObj* CreateShrapnel() { return new EmwShrapnelObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwShrapnelObj, "EmwShrapnelObj", nullptr, &CreateShrapnel, nullptr, nullptr,
                    VYR_BASE(EmwShrapnelObj, EmwDungObj))

EmwShrapnelObj::EmwShrapnelObj() {
  radius = kDefaultRadius;
  // Neither the wall nor the blocking flag is set, so MoveDungObj carries the piece along without
  // collision tests.
  flags = FLAG_FRONT_PASS | FLAG_NO_MISSILES | FLAG_IGNORES_SPECIAL_EDGES;
}

EmwShrapnelObj::~EmwShrapnelObj() {
  if (texture_) texture_->Release();
  texture_ = nullptr;
}

EmwPartFXObj* EmwShrapnelObj::GetTrail() const { return trail_.GetAs<EmwPartFXObj>(); }

void EmwShrapnelObj::Init(float spriteScale, uint32_t spriteId, Vyr::Texture* spriteTexture, int32_t landingDecal,
                          const std::string& effect, float delay, float launchHeight, bool effectStep, float startX,
                          float startY, float landingX, float landingY) {
  sprite = spriteId;
  scale = spriteScale;
  float dirX = landingX - startX, dirY = landingY - startY;
  distance = std::sqrt(dirX * dirX + dirY * dirY);
  // Start and landing may coincide; the direction then stays zero instead of being divided by
  // zero.
  if (distance != 0) {
    dirX /= distance;
    dirY /= distance;
  }
  flightTime = distance / kSpeed;
  // Taken before the old one is released, in case both are the same texture.
  if (spriteTexture) spriteTexture->AddRef();
  if (texture_) texture_->Release();
  texture_ = spriteTexture;
  decalPreset = landingDecal;
  height = launchHeight;
  // A delay of 0.5 starts at -0.5; while the value is negative the piece is neither moved nor
  // drawn.
  elapsed = -delay;
  SetPos(startX, startY);
  velocityX = dirX * kSpeed;
  velocityY = dirY * kSpeed;
  trailEffect = effect;
  // Without a delay the trail starts here, otherwise UpdateObj makes it. CreateTrail reads
  // position, height, effect name and flight time, so those are set first.
  if (elapsed == 0) CreateTrail(EmwDungeonBase::GetCurrent(), effectStep);
  flags |= FLAG_TOP_PASS;
  arc = 0;
}

void EmwShrapnelObj::CreateTrail(EmwDungeonBase* scene, bool effectStep) {
  if (trailEffect.empty() || !scene) return;
  Vyr::StrongRef<EmwPartFXObj> trail(new EmwPartFXObj);
  trail->SetEffect(trailEffect.c_str(), 0.0f, 0.0f, 0.0f);
  if (!trail->GetEffectInstance()) return;
  trail->Follow(this, false, false);
  // The trail runs on the piece's kind of time step unless effectStep asks for the effect step.
  trail->flags = (trail->flags & ~FLAG_EFFECT_STEP) | (flags & FLAG_EFFECT_STEP) | (effectStep ? FLAG_EFFECT_STEP : 0u);
  if (!scene->InsertDungObj(trail.Get(), false)) return;
  trail->flags |= FLAG_SAVED;
  trail->emitterOffset = {0.0f, -(1.0f - Progress()) * height};
  trail->splitRange = 200.0f;
  trail_ = trail.Get();
}

float EmwShrapnelObj::Progress() const {
  // A piece that lands where it starts has no flight: it is at the landing height at once.
  if (!(flightTime > 0)) return 1.0f;
  // Stays 0 during the delay; 0.5 of a flight of 2 gives 0.25.
  return std::clamp(elapsed / flightTime, 0.0f, 1.0f);
}

bool EmwShrapnelObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // Noted before the addition, so the trail is made exactly once, in the update that ends the
  // delay.
  const bool waited = elapsed < 0;
  elapsed += dt;
  if (elapsed < 0) return true;
  if (waited) CreateTrail(scene, false);
  elapsed = std::min(elapsed, flightTime);
  if (elapsed < flightTime && scene && IsInScene()) scene->MoveDungObj(this, velocityX * dt, velocityY * dt);
  if (EmwPartFXObj* trail = GetTrail()) trail->emitterOffset = {0.0f, -Lift()};
  // A negative fade means still in flight. Setting it to 0 below lets the landing happen only
  // once.
  if (elapsed >= flightTime && fade < 0) {
    if (scene) {
      if (EmwDungObj* decal = scene->AddDecalOnPos(x, y, decalPreset, 10.0f, 0.0f, true, false))
        decal->flags = (decal->flags & ~FLAG_EFFECT_STEP) | (flags & FLAG_EFFECT_STEP);
    }
    fade = 0;
  }
  if (fade > -1.0f) {
    // Takes a quarter of a time unit: with dt 0.1 it reaches 0.4, 0.8 and 1.2, and the third
    // update removes the piece.
    fade += 4.0f * dt;
    if (fade >= 1.0f) {
      if (scene && IsInScene()) scene->RemoveDungObj(this, 0.5f);
      return true;
    }
  }
  if (fade < 0) rotation += (velocityX > 0 ? kSpin : -kSpin) * dt;
  return true;
}

void EmwShrapnelObj::Draw(EmwDungeonBase* scene) {
  if (elapsed < 0) return;
  // The arc peaks halfway at 0.3 of the distance, 60 for a flight of 200, and is back to about 0
  // at landing.
  arc = distance * std::sin(Progress() * std::numbers::pi_v<float>) * 0.3f;
  if (!texture_) return;
  const float yScale = EmwView::VerticalScale(scene);
  // Opaque until the fade starts; a fade of 0.5 gives 127.
  const float alpha = fade <= 0 ? 255.0f : std::clamp((1.0f - fade) * 255.0f, 0.0f, 255.0f);
  const uint32_t colour = static_cast<uint32_t>(alpha) << 24 | 0x00FFFFFFu;
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  texture_->DrawEx(sprite, x, y / yScale - Lift(), rotation, scale, scale, 0.0f, colour);
  DX8::SetTransform(saved);
}

void EmwShrapnelObj::Render(float, EmwDungeonBase* scene) { Draw(scene); }
void EmwShrapnelObj::RenderFront(float, EmwDungeonBase* scene) { Draw(scene); }

bool EmwShrapnelObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  auto f32 = [s](float& value) { return Vyr::SerializeFloats(s, {&value}); };
  uint32_t preset = static_cast<uint32_t>(decalPreset);
  // The order is the saved format and serves both saving and loading.
  if (!f32(velocityX) || !f32(velocityY) || !f32(elapsed) || !f32(distance) || !f32(flightTime) || !f32(fade) ||
      !f32(scale) || !s->Serialize32(&sprite, 1) || !s->Serialize32(&preset, 1) || !f32(rotation) || !f32(height) ||
      !s->SerializeString(trailEffect))
    return false;
  std::string textureName = texture_ ? texture_->GetName() : std::string();
  if (!s->SerializeString(textureName)) return false;
  if (s->IsLoading()) {
    decalPreset = static_cast<int32_t>(preset);
    // A flight of no length, or of none that a number gives, lands at once.
    if (!(flightTime >= 0) || std::isinf(flightTime)) flightTime = 0;
    Vyr::Texture* loaded = EmwLoadTexture(textureName);
    if (texture_) texture_->Release();
    texture_ = loaded;
  }
  // Without a scene the call fails, even though the piece's own values went through.
  return scene && scene->SerializeObjRef(&trail_, s, 2);
}
