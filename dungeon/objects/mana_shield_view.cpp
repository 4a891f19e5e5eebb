/*
 * Animates a bubble that follows its owner and carries three particle effects. UpdateObj runs the
 * timers, derives the size, moves the object and advances the effects' pending time; RenderFront
 * applies that time and draws sprites and particles around the same point. Losing the owner, by
 * death or because the weak reference emptied, stops the effects, and the object leaves the scene
 * after the orb and hit particles run out.
 */
#include "dungeon/objects/mana_shield_view.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/easing.h"
#include "engine/core/object_serializator.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

namespace {
Vyr::RefObj* CreateShield() { return new EmwManaShieldView; }

constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kBlendAdd = 2;
constexpr uint32_t kHaloSprite = 381, kBubbleSprite = 379, kSwirlSprite = 380;

bool HasParticles(const std::unique_ptr<Vyr::EffectInstanceBase>& effect) {
  return effect && effect->particleCount > 0;
}
}  // namespace

VYR_IMPLEMENT_CLASS(EmwManaShieldView, "EmwManaShieldView", nullptr, &CreateShield, nullptr, nullptr,
                    VYR_BASE(EmwManaShieldView, EmwDungObj))

EmwManaShieldView::EmwManaShieldView()
    : orbEffect_(EmwNewEffectInstance(kOrbEffect)),
      appearEffect_(EmwNewEffectInstance(kAppearEffect)),
      hitEffect_(EmwNewEffectInstance(kHitEffect)) {
  // The hit effect begins stopped, unlike the other two.
  if (hitEffect_) hitEffect_->Stop();
  flags = FLAG_FRONT_PASS | FLAG_NO_FLOOR_TEST | FLAG_SAVED | FLAG_PROP;
}

EmwManaShieldView::~EmwManaShieldView() = default;

bool EmwManaShieldView::UpdateObj(float dt, EmwDungeonBase* scene) {
  time += 2.0f * dt;
  hitTime = std::max(0.0f, hitTime - dt);
  appearTime = std::max(0.0f, appearTime - dt);
  if (appearTime > 0) {
    // During the first second the size follows the bounce curve directly; the spring takes over
    // when the timer reaches 0.
    size = Vyr::EaseBounce(1.0f - appearTime) * kRestSize;
  } else {
    // A critically damped spring towards the rest size.
    const float k = kSpringRate * dt;
    // Approximates exp(-k) and stays between 0 and 1 for long frames too, so the spring does not
    // blow up. With dt 0.1, k is 0.2 and e about 0.819.
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float c = size - kRestSize;
    const float t = (sizeVelocity + kSpringRate * c) * dt;
    sizeVelocity = (sizeVelocity - kSpringRate * t) * e;
    size = kRestSize + (c + t) * e;
  }
  EmwDungObj* owner = GetOwner();
  if (owner && owner->IsDead()) {
    // Forgetting a dead owner makes this and later frames take the path without one.
    owner_.Reset();
    owner = nullptr;
  } else if (owner && scene && IsInScene()) {
    const Vyr::Point2D<float> anchor = owner->GetAnchorPos();
    scene->MoveDungObj(this, anchor.x - x, anchor.y + 1.0f - y);
  }
  for (auto* effect : {&appearEffect_, &orbEffect_, &hitEffect_}) {
    if (!*effect) continue;
    // Stopped effects are still advanced below, so particles already in flight can finish.
    if (!owner) (*effect)->Stop();
    const Vyr::ParticleEffect* resource = (*effect)->GetEffect();
    EmwPartFXObj::AdvancePending(**effect, dt * (resource ? resource->speedMultiplier : 1.0f), {0, 0, 0});
  }
  // The appear effect is not waited for. An effect that is null counts as having no particles.
  if (!owner && !HasParticles(orbEffect_) && !HasParticles(hitEffect_) && scene && IsInScene())
    scene->RemoveDungObj(this, 0.0f);
  return true;
}

void EmwManaShieldView::RenderFront(float, EmwDungeonBase* scene) {
  Vyr::Texture* sprites = scene ? scene->GetSceneTexture() : nullptr;
  const float n = Vyr::PerlinNoise3D(1.0f - time / 5.0f, 0.0f, time / 10.0f);
  const float halo = std::clamp(size + 0.1f + 0.2f * n, 0.0f, 1.0f);
  float dx = 0, dy = 0;
  if (hitTime > 0) {
    // The shake is a function of the remaining hit time, three times stronger sideways than
    // vertically, and ends when that time reaches 0.
    dx = 3.0f * Vyr::PerlinNoise3D(1.0f - 15.0f * hitTime, 0.0f, 110.0f * hitTime);
    dy = Vyr::PerlinNoise3D(15.0f * hitTime + 1.0f, 3.0f * hitTime, 12.0f * hitTime);
  }
  const float px = x + dx + drawOffset.x;
  const float py = y / EmwView::VerticalScale(scene) + dy - kLift + drawOffset.y;
  if (sprites) {
    DX8::SetBlendMode(kBlendAdd);
    // Noise of 0 gives alpha 100 and noise of 1 or -1 gives 255, which just fits the byte shifted
    // into place.
    const auto haloAlpha = static_cast<uint32_t>(100 + static_cast<int>(std::fabs(n) * 155.0f));
    sprites->DrawEx(kHaloSprite, px, py, 0.0f, halo, halo, 0.0f, haloAlpha << 24 | 0xFFFFFFu);
    DX8::SetBlendMode(kBlendAlpha);
    sprites->DrawEx(kBubbleSprite, px, py, 0.0f, size, size, 0.0f, 0xFFFFFFFFu);
    sprites->DrawEx(kSwirlSprite, px, py, time, size, size, 0.0f, 0xFFFFFFFFu);
  }
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Translate(px, py);
  // Drawn before the scaling, so the hit effect keeps its full size while the orb and appear
  // effects follow the bubble's. The saved transform is put back at the end for later drawing.
  if (hitEffect_) hitEffect_->ApplyPendingTime(0.0f, {0, 0, 0}, 1.0f);
  DX8::Scale(size, size);
  if (orbEffect_) orbEffect_->ApplyPendingTime(0.0f, {0, 0, 0}, 1.0f);
  if (appearEffect_) appearEffect_->ApplyPendingTime(0.0f, {0, 0, 0}, 1.0f);
  DX8::SetBlendMode(kBlendAlpha);
  DX8::SetTransform(saved);
}

bool EmwManaShieldView::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  // Size and velocity are not stored: the bounce recomputes the size while appearTime runs, and
  // after that a newly created shield springs up from 0.
  if (!s->Serialize32(reinterpret_cast<uint32_t*>(&time), 1) ||
      !s->Serialize32(reinterpret_cast<uint32_t*>(&appearTime), 1))
    return false;
  return scene && scene->SerializeObjRef(&owner_, s, 2);
}
