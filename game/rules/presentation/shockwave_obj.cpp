/*
 * Grows a textured ring over the floor from a point out to a maximum radius, fading the parts that
 * have no floor under them. Init must run first, because it fixes the radius and the growth rate.
 * UpdateObj then advances the progress value, and both drawing passes work out size, colour and
 * strength from it. The ring shows while progress lies between 0 and 1; the coloured glow of the
 * elemental waves lasts on to 1.25, where the object takes itself out of the scene.
 */
#include "game/rules/presentation/shockwave_obj.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/core/log_sink.h"
#include "engine/render/render_state.h"
#include "engine/render/texture_manager.h"
#include "game/rules/presentation/wave_ring_objs.h"

using namespace DskWaveRingObjsShared;

namespace {
Vyr::RefObj* CreateShockwave() { return new DskShockwaveObj; }

constexpr float kSizes[DskShockwaveObj::kSizeCount] = {0, 100, 150, 250, 350, 500, 650, 800};
constexpr float kBaseSpeeds[DskShockwaveObj::kElementCount] = {700, 1100, 850, 800};
constexpr const char* kStartSounds[DskShockwaveObj::kElementCount] = {
    "sound_emw\\shockw.ogg", "sound_emw\\shockw_fire.ogg", "sound_emw\\shockw_ice.ogg",
    "sound_emw\\shockw_poison.ogg"};
// The glow's colour of the fire, ice and poison waves (the plain wave has none).
constexpr uint32_t kGlowColours[DskShockwaveObj::kElementCount] = {0, 0xFF6416, 0x0840FF, 0x80FF20};
}  // namespace

VYR_IMPLEMENT_CLASS(DskShockwaveObj, "DskShockwaveObj", nullptr, &CreateShockwave, nullptr, nullptr,
                    VYR_BASE(DskShockwaveObj, EmwDungObj))

DskShockwaveObj::DskShockwaveObj() = default;

DskShockwaveObj::~DskShockwaveObj() = default;

float DskShockwaveObj::SizeOf(int32_t size) { return size >= 0 && size < kSizeCount ? kSizes[size] : 0.0f; }

float DskShockwaveObj::BaseSpeedOf(uint8_t element) { return element < kElementCount ? kBaseSpeeds[element] : 0.0f; }

bool DskShockwaveObj::Init(float sizeModifier, uint8_t element_, int32_t size, float speedModifier, float px,
                           float py) {
  SetPos(px, py);
  flags = FLAG_BACK_PASS | FLAG_NO_FLOOR_TEST | FLAG_LIGHT_PASS;
  progress = 0;
  rate = 0;
  maximumRadius = 0;
  element = element_;
  // Points start fully visible; RenderBack fades them from here frame by frame.
  std::fill(std::begin(visibility), std::end(visibility), 1.0f);
  // Cards and monsters send rings battle after battle: the texture is decoded once.
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetKeptTexture(kTexture);
  // The member takes its own reference before the local one is released, so the count cannot reach
  // 0 in between.
  texture_ = texture;
  if (texture) texture->Release();
  // The manager's null texture counts as no texture, which makes RenderBack skip the ring.
  if (texture_.Get() == Vyr::Texture::GetNullTexture()) texture_.Reset();
  // maximumRadius and rate are still 0 here, and that is what makes UpdateObj remove a refused
  // wave. Element 0 keeps later table lookups in range.
  if (size < 0 || size >= kSizeCount || element >= kElementCount) {
    Vyr::Log(Vyr::LOG_ERROR, "DskShockwaveObj::Init -> size %d or element %u outside the tables", size,
             static_cast<unsigned>(element));
    element = 0;
    flags &= ~uint32_t(FLAG_LIGHT_PASS);
    return false;
  }
  // With size 3, element 0 and no modifiers the radius is 250 and the rate 700 / 250 = 2.8, so the
  // edge moves 700 units a second and the wave ends after about 0.45 s.
  maximumRadius = sizeModifier + kSizes[size];
  // A ring without extent has nothing to grow through; it leaves at its first update.
  if (maximumRadius > 0) rate = (speedModifier + kBaseSpeeds[element]) / maximumRadius;
  if (element == 0) flags &= ~uint32_t(FLAG_LIGHT_PASS);
  return true;
}

bool DskShockwaveObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // Written as a negation so that a radius that is not a number also ends the wave.
  if (!(maximumRadius > 0)) {
    if (scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
    return true;
  }
  // The delay counts in plain seconds, not by rate. Time left over when it ends is dropped, so the
  // wave starts from exactly 0 at the next update.
  if (progress < 0) {
    progress += dt;
    if (progress >= 0) progress = 0;
    return true;
  }
  // The first real step lifts progress to at least 0.006, past this test, so the start sound is
  // not repeated. A step of 0 leaves the start for later.
  if (progress < 0.005f && dt > 0) {
    progress = dt >= 0.006f ? dt : 0.006f;
    if (scene) scene->PlayDungSoundByName(kStartSounds[element < kElementCount ? element : 0], x, y, 1.0f, 1.0f, 0.0f,
                                          EDSP_MEDIUM);
  }
  progress += dt * rate;
  if (progress >= kEnd && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

void DskShockwaveObj::RenderBack(float dt, EmwDungeonBase* scene) {
  if (!(progress > 0 && progress < 1) || !texture_ || !scene || element >= kElementCount) return;
  const float r = progress * maximumRadius;
  RingLook look;
  switch (element) {
    case 1: {
      // Green and blue sink as the fire wave grows: at progress 0.5 green is 255 - 64 = 191 and
      // blue 128 - 32 = 96.
      const uint32_t green = static_cast<uint32_t>(255 - static_cast<int>(progress * 128.0f)) & 0xFF;
      const uint32_t blue = static_cast<uint32_t>(128 - static_cast<int>(progress * 64.0f)) & 0xFF;
      look = {0xFFFF0000u, 0xFFFF0000u | (green << 8) | blue, 0.51f, 0.99f, 10, progress, 0.3f};
      break;
    }
    case 2:
      look = {0xFF0000FFu, 0xFF80FFFFu, 0.01f, 0.24f, 5, 0, 0.3f};
      break;
    case 3:
      look = {0xFF408000u, 0xFF80FF20u, 0.26f, 0.49f, 3, 0.1f * std::sin(1.56f * progress), 0.4f};
      break;
    default:
      look = {0xC3FFE1B9u, 0xC3FFFFFFu, 0.26f, 0.49f, 12, 0, 0.25f};
      break;
  }
  // The table gives the band's thickness; the inner edge also closes in as the wave grows.
  look.innerFactor = 1.0f - look.innerFactor - 0.1f * progress;
  // The points stand 11.25 degrees apart, starting at (x, y - r). The floor is tested at the
  // current radius, so a point's fade can turn around as the ring passes over gaps.
  for (int i = 0; i < kPoints; ++i) {
    const float a = static_cast<float>(i) * kTwoPi / kPoints;
    visibility[i] = Faded(visibility[i], scene->IsPointOnFloor(x - r * std::sin(a), y - r * std::cos(a)), dt);
  }
  DrawRingAt(*this, r, texture_.Get(), scene, [&] { AddRing(look, visibility, kPoints, RingFade(progress)); });
}

void DskShockwaveObj::RenderLight(float, EmwDungeonBase* scene) {
  if (!(progress > 0 && progress < kEnd) || element == 0 || element >= kElementCount || !scene) return;
  Vyr::Texture* sprites = scene->GetSceneTexture();
  if (!sprites) return;
  // Full strength up to progress 0.75, then down to 0.5 at 1 and 0 at kEnd, so the glow is gone
  // when the wave is removed.
  const float g = progress < 0.75f ? 1.0f : 1.0f - 2.0f * (progress - 0.75f);
  // Progress runs past 1 here, so the glow keeps growing to 1.25 times the scale it has at the
  // maximum radius.
  const float scale = progress * maximumRadius / 35.0f;
  DX8::SetBlendMode(kBlendAdd);
  sprites->DrawEx(kGlowSprite, x, y / EmwView::VerticalScale(scene), 0, scale, scale, 0,
                  WithAlpha(0xFF000000u | kGlowColours[element], g));
  DX8::SetBlendMode(kBlendAlpha);
}
