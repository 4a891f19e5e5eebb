/*
 * Drops a rock or a meteor onto a point of the board. Start places it and resets its time;
 * UpdateObj moves it from started to falling once the time is no longer negative, and calls Impact
 * at the impact time. Height, flare and light factor are computed from that time alone or with the
 * position, so the drawing passes agree without storing anything between them.
 */
#include "game/rules/presentation/falling_obj.h"

#include <cmath>
#include <numbers>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "game/rules/presentation/shockwave_obj.h"

namespace {

Vyr::RefObj* CreateFalling() { return new DskFallingObj; }

constexpr int32_t kBlendNormal = 1, kBlendAdd = 2;
// Dungeon sound types: the meteor's swoosh, its explosion and a rock's fall.
constexpr int32_t kSoundSwoosh = 76, kSoundExplosion = 29, kSoundRockFall = 79;
constexpr uint32_t kFlareColour = 0xFF8000u;

// The clamp keeps the alpha within one byte; the colour must leave its top byte empty.
uint32_t WithAlpha(float alpha, uint32_t rgb) {
  return static_cast<uint32_t>(std::fmax(0.0f, std::fmin(alpha, 255.0f))) << 24 | rgb;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskFallingObj, "DskFallingObj", nullptr, &CreateFalling, nullptr, nullptr,
                    VYR_BASE(DskFallingObj, EmwDungObj))

DskFallingObj::DskFallingObj() {
  radius = 40.0f;
  flags = FLAG_MAIN_PASS | FLAG_PROP;
}

EmwPartFXObj* DskFallingObj::GetSmoke() const { return smoke_.GetAs<EmwPartFXObj>(); }

void DskFallingObj::Start(EmwDungeonBase* scene, int32_t fallingKind, float px, float py) {
  SetPos(px, py);
  time = 0;
  kind = fallingKind;
  // The flag keeps a repeated Start from registering the meteor with the scene a second time.
  if (kind == KIND_METEOR && !lightRegistered) {
    lightRegistered = true;
    if (scene) scene->AddFadePreservedObj(this);
    flags |= FLAG_LIGHT_PASS;
  }
  state = STATE_STARTED;
  if (scene) scene->PlayDungSoundType(kSoundSwoosh, x, y, 1.0f, 1.0f, 0.0f);
  // Every Start goes back to the rock sprite, so a different one has to be set afterwards.
  sprite = kRockSprite;
}

void DskSetApproachGlow(EmwDungObj& object, float time) {
  // The glow fades in from time -1 to -0.8; at -0.9 it is at about half strength.
  const float a = time < -0.8f ? (time + 1.0f) * 5.0f : 1.0f;
  // From -0.5 on the first light parameter shrinks as the object nears: 16 until then, 8.5 at time
  // 0 and 1 at time 0.5.
  const float s = time < -0.5f ? 0.0f : time + 0.5f;
  // Each channel keeps the low byte of its truncated value.
  const auto channel = [a](float full) { return static_cast<uint8_t>(static_cast<int32_t>(a * full)); };
  object.SetLightParams(16.0f - s * 15.0f * a, Vyr::Color(channel(255.0f), channel(128.0f), 0, 255), 0, false, false);
}

float DskDropHeight(EmwDungeonBase* scene, float x, float y, float time) {
  // The fall starts as high as the landing point's screen y and is linear: with 400, time 0 gives
  // 400, 0.25 gives 200 and 0.5 gives 0. Without a scene the height is 0.
  const float screenY = scene ? scene->WorldToScreen(x, y).y : 0.0f;
  return (1.0f - 2.0f * time) * screenY;
}

float DskFallingObj::Height(EmwDungeonBase* scene) const { return DskDropHeight(scene, x, y, time); }

float DskFallingObj::Flare() const {
  // Noise from -1 to 1 becomes 0.3 to 1, so the flare never goes out; noise 0 gives 0.65.
  return (Vyr::PerlinNoise3D(1.0f - 105.0f * time, 0.0f, 110.0f * time) + 1.0f) * 0.5f * 0.7f + 0.3f;
}

bool DskFallingObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  time += dt;
  if (kind == KIND_METEOR) DskSetApproachGlow(*this, time);
  if (state == STATE_STARTED && time >= 0) {
    state = STATE_FALLING;
    if (kind == KIND_METEOR && scene) smoke_ = scene->AddFxToObj(kSmokeEffect, this, true, false);
  }
  if (state == STATE_FALLING) {
    const float h = Height(scene);
    // The smoke uses the same offset as the meteor sprite in Render, half the height sideways and
    // the full height up, so it stays on the slanting path.
    if (EmwPartFXObj* smoke = GetSmoke()) smoke->emitterOffset = {0.5f * h, -h};
    if (time >= kImpactTime) Impact(scene);
  }
  return true;
}

void DskFallingObj::Impact(EmwDungeonBase* scene) {
  if (!scene) return;
  if (kind == KIND_ROCK)
    scene->PlayDungSoundType(kSoundRockFall, x, y, 1.0f, 1.0f, 0.0f);
  else if (kind == KIND_METEOR)
    scene->PlayDungSoundType(kSoundExplosion, x, y, 1.0f, 1.0f, 0.0f);
  scene->AddFxOnPos(kCrumbleEffect, x, y + 1.0f);
  scene->AddDecalOnPos(x, y, DECAL_CRATER_BIG, 10.0f);  // only where there is floor
  if (shockwaveOnImpact) {
    // The strong reference frees the wave again if Init refuses it and it never enters the scene.
    Vyr::StrongRef<DskShockwaveObj> wave(new DskShockwaveObj);
    // A size or element outside the ring's tables makes no wave.
    if (wave->Init(shockwaveSizeModifier, shockwaveElement, shockwaveSize, shockwaveSpeedModifier, x, y))
      scene->InsertDungObj(wave.Get(), false);
  }
  // Removal comes last, after the sound, effect, decal and wave have used the position.
  if (IsInScene()) scene->RemoveDungObj(this, 0.0f);
}

void DskFallingObj::Render(float, EmwDungeonBase* scene) {
  if (state != STATE_FALLING || !scene) return;
  Vyr::Texture* texture = scene->GetSceneTexture();
  if (!texture) return;
  const float v = EmwView::VerticalScale(scene), h = Height(scene);
  const float top = y / v - h;
  // Rocks fall straight down, with neither flare nor light.
  if (kind != KIND_METEOR) {
    texture->DrawEx(sprite, x, top, 0.0f, 1.0f, 1.0f, 0.0f, 0xFFFFFFFFu);
    return;
  }
  texture->DrawEx(kMeteorSprite, x + 0.5f * h, top, 0.0f, 1.0f, 1.0f, 0.0f, 0xFFFFFFFFu);
  // The light grows in the first tenth of a second and shrinks again from 0.4 to 0.5: at time
  // 0.05, f is 0.5 and the scale 10.
  const float f = time < 0.1f ? 1.0f - 10.0f * time : (time < 0.4f ? 0.0f : 10.0f * (time - 0.4f));
  EmwDungeonBase::LightSpriteQueue().push_back({x + h / 3.0f, top, kLightMapSprite, (1.0f - f) * 20.0f, 0xFFFF8000u});
  const float g = Flare();
  DX8::SetBlendMode(kBlendAdd);
  texture->DrawEx(kFlareSprite, x + 0.5f * h, top, 5.0f * time, 9.0f * g, 9.0f * g, 0.0f,
                  WithAlpha(g * 128.0f, kFlareColour));
  DX8::SetBlendMode(kBlendNormal);
}

void DskFallingObj::RenderLight(float, EmwDungeonBase* scene) {
  if (kind != KIND_METEOR || state != STATE_FALLING || !scene) return;
  Vyr::Texture* texture = scene->GetSceneTexture();
  if (!texture) return;
  const float h = Height(scene), g = Flare();
  // This repeats Render's flare in the light pass at the same place and size, but with up to twice
  // the alpha.
  texture->DrawEx(kFlareSprite, x + 0.5f * h, y / EmwView::VerticalScale(scene) - h, 5.0f * time, 9.0f * g, 9.0f * g,
                  0.0f, WithAlpha(g * 255.0f, kFlareColour));
}

float DskFallingObj::GetLightFactor() {
  const float t = time;
  // Written as a negated range so that a time that is not a number also leaves the light full.
  if (!(t >= -1.0f && t <= kImpactTime)) return 1.0f;
  float u = 1.0f;
  if (t < 0) {
    u = t + 1.0f;
  } else if (t >= 0.3f) {
    // The light returns from 0.3 on, with k going from 1 to 0 at time 0.5. At 0.4, k is 0.5 and u
    // is 0.25, for a factor of about 0.79.
    const float k = 1.0f - 5.0f * (t - 0.3f);
    u = k * k;
  }
  // u of 0 gives full light and u of 1 the darkest value, 0.45.
  return (1.0f - std::sin(u * std::numbers::pi_v<float> / 2.0f)) * 0.55f + 0.45f;
}
