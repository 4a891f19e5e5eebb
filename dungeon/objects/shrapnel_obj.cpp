/*
 * Prepares a thrown piece of debris: its constant floor velocity, its flight time and the particle
 * trail that follows it. Init derives these from the start and landing points and holds a
 * reference on the texture until the destructor or another Init releases it. CreateTrail reads the
 * position, height and clock, so Init sets them first.
 */
#include "dungeon/objects/shrapnel_obj.h"

#include <cmath>

#include "dungeon/objects/part_fx_obj.h"
#include "dungeon/scene/dungeon_scene.h"
#include "engine/render/texture.h"

namespace {
Vyr::RefObj* CreateShrapnel() { return new EmwShrapnelObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwShrapnelObj, "EmwShrapnelObj", nullptr, &CreateShrapnel, nullptr, nullptr,
                    VYR_BASE(EmwShrapnelObj, EmwDungObj))

EmwShrapnelObj::EmwShrapnelObj() {
  radius = kDefaultRadius;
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
  // With equal start and landing points the direction stays zero, which avoids dividing by zero
  // and leaves the piece without velocity.
  if (distance != 0) {
    dirX /= distance;
    dirY /= distance;
  }
  // Speed is fixed, so distance sets the time: 250 units take 0.5 s.
  flightTime = distance / kSpeed;
  // The new reference is taken before the old one goes, so passing the texture already held cannot
  // free it in between.
  if (spriteTexture) spriteTexture->AddRef();
  if (texture_) texture_->Release();
  texture_ = spriteTexture;
  decalPreset = landingDecal;
  height = launchHeight;
  // A delay runs as negative time: 0.3 s starts the clock at -0.3, and the trail is not created
  // here.
  elapsed = -delay;
  SetPos(startX, startY);
  velocityX = dirX * kSpeed;
  velocityY = dirY * kSpeed;
  trailEffect = effect;
  if (elapsed == 0) CreateTrail(effectStep);
  flags |= FLAG_TOP_PASS;
  arc = 0;
}

void EmwShrapnelObj::CreateTrail(bool effectStep) {
  EmwDungeonBase* scene = EmwDungeonBase::GetCurrent();
  if (trailEffect.empty() || !scene) return;
  Vyr::StrongRef<EmwPartFXObj> trail(new EmwPartFXObj);
  trail->SetEffect(trailEffect.c_str(), 0.0f, 0.0f, 0.0f);
  // Leaving early drops the strong reference, and trail_ keeps its previous value.
  if (!trail->GetEffectInstance()) return;
  trail->Follow(this, false, false);
  // The trail gets the effect-step flag if either this piece or the caller asks for it; its own
  // earlier setting is cleared first.
  trail->flags = (trail->flags & ~FLAG_EFFECT_STEP) | (flags & FLAG_EFFECT_STEP) | (effectStep ? FLAG_EFFECT_STEP : 0u);
  if (!scene->InsertDungObj(trail.Get(), false)) return;
  trail->flags |= FLAG_SAVED;
  // A piece that lands where it starts has no flight: its trail starts at the landing height.
  float progress = flightTime > 0 ? elapsed / flightTime : 1.0f;
  // Raises the emitter by the height still to lose: launched from 80 it starts at -80, and at
  // progress 1 the offset is 0.
  trail->emitterOffset = {0.0f, -(1.0f - progress) * height};
  trail->splitRange = 200.0f;
  trail_ = trail.Get();
}
