#include "game/rules/presentation/wave_ring_objs.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_scene.h"
#include "dungeon/scene/scene_view.h"
#include "engine/core/log_sink.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"

namespace {
Vyr::RefObj* CreateShockwave() { return new DskShockwaveObj; }
Vyr::RefObj* CreateSoundwave() { return new DskSoundwaveObj; }

constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kBlendAdd = 2;

constexpr float kSizes[DskShockwaveObj::kSizeCount] = {0, 100, 150, 250, 350, 500, 650, 800};
constexpr float kBaseSpeeds[DskShockwaveObj::kElementCount] = {700, 1100, 850, 800};
constexpr const char* kStartSounds[DskShockwaveObj::kElementCount] = {
    "sound_emw\\shockw.ogg", "sound_emw\\shockw_fire.ogg", "sound_emw\\shockw_ice.ogg",
    "sound_emw\\shockw_poison.ogg"};
// The glow's colour of the fire, ice and poison waves (the plain wave has none).
constexpr uint32_t kGlowColours[DskShockwaveObj::kElementCount] = {0, 0xFF6416, 0x0840FF, 0x80FF20};

// How a ring is drawn: inner and outer colours, the texture column from the outer to the inner edge,
// how often the texture repeats around the ring, its offset along the ring, and the inner edge's
// radius as a share of the outer.
struct RingLook {
  uint32_t inner, outer;
  float uOut, uIn;
  float repeats;
  float vOffset;
  float innerFactor;
};

uint32_t WithAlpha(uint32_t colour, float share) {
  const float alpha = static_cast<float>(colour >> 24) * share;
  return (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
}

// The ring on the unit circle, point i at angle i x 2 pi / points, each quad running from the
// previous point's inner and outer vertices to the current point's; the last closes back to point 0.
void AddRing(const RingLook& look, const float* visibility, int points, float fade) {
  auto vertexPair = [&](int i, DX8::Vertex& inner, DX8::Vertex& outer) {
    const int at = i % points;
    const float a = static_cast<float>(at) * kTwoPi / static_cast<float>(points);
    const float v = look.vOffset + look.repeats * static_cast<float>(i) / static_cast<float>(points);
    const float sx = -std::sin(a), sy = -std::cos(a);
    const float share = fade * visibility[at];
    outer = DX8::Vertex{sx, sy, 0, WithAlpha(look.outer, share), look.uOut, v};
    inner = DX8::Vertex{look.innerFactor * sx, look.innerFactor * sy, 0, WithAlpha(look.inner, share), look.uIn, v};
  };
  DX8::Vertex prevInner, prevOuter;
  vertexPair(0, prevInner, prevOuter);
  for (int i = 1; i <= points; ++i) {
    DX8::Vertex inner, outer;
    vertexPair(i, inner, outer);
    DX8::AddQuad(DX8::Quad{{prevInner, prevOuter, outer, inner}});
    prevInner = inner;
    prevOuter = outer;
  }
}

// Visibility rises while the point is over floor and falls quickly while it is not.
float Faded(float visibility, bool onFloor, float dt) {
  return onFloor ? std::min(visibility + 5.0f * dt, 1.0f) : std::max(visibility - 10.0f * dt, 0.0f);
}

float RingFade(float progress) { return progress < 0.5f ? 1.0f : 1.0f - 2.0f * (progress - 0.5f); }

// Draws a ring of radius r at the object, with additive blending, the transform restored after.
template <class Build>
void DrawRingAt(const EmwDungObj& object, float r, Vyr::Texture* texture, EmwDungeonBase* scene, Build build) {
  const float v = EmwView::VerticalScale(scene);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Translate(object.x, object.y / v);
  DX8::Scale(r, r / v);
  DX8::SetBlendMode(kBlendAdd);
  DX8::SetTexture(texture->GetDeviceTexture());
  build();
  DX8::SetBlendMode(kBlendAlpha);
  DX8::SetTransform(saved);
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskShockwaveObj, "DskShockwaveObj", nullptr, &CreateShockwave, nullptr, nullptr,
                    VYR_BASE(DskShockwaveObj, EmwDungObj))
VYR_IMPLEMENT_CLASS(DskSoundwaveObj, "DskSoundwaveObj", nullptr, &CreateSoundwave, nullptr, nullptr,
                    VYR_BASE(DskSoundwaveObj, EmwDungObj))

// ---- the shockwave ----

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
  std::fill(std::begin(visibility), std::end(visibility), 1.0f);
  // Cards and monsters send rings battle after battle: the texture is decoded once.
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetKeptTexture(kTexture);
  texture_ = texture;
  if (texture) texture->Release();
  if (texture_.Get() == Vyr::Texture::GetNullTexture()) texture_.Reset();
  if (size < 0 || size >= kSizeCount || element >= kElementCount) {
    Vyr::Log(Vyr::LOG_ERROR, "DskShockwaveObj::Init -> size %d or element %u outside the tables", size,
             static_cast<unsigned>(element));
    element = 0;
    flags &= ~uint32_t(FLAG_LIGHT_PASS);
    return false;
  }
  maximumRadius = sizeModifier + kSizes[size];
  // A ring without extent has nothing to grow through; it leaves at its first update.
  if (maximumRadius > 0) rate = (speedModifier + kBaseSpeeds[element]) / maximumRadius;
  if (element == 0) flags &= ~uint32_t(FLAG_LIGHT_PASS);
  return true;
}

bool DskShockwaveObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (!(maximumRadius > 0)) {
    if (scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
    return true;
  }
  if (progress < 0) {
    progress += dt;
    if (progress >= 0) progress = 0;
    return true;
  }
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
  const float g = progress < 0.75f ? 1.0f : 1.0f - 2.0f * (progress - 0.75f);
  const float scale = progress * maximumRadius / 35.0f;
  DX8::SetBlendMode(kBlendAdd);
  sprites->DrawEx(kGlowSprite, x, y / EmwView::VerticalScale(scene), 0, scale, scale, 0,
                  WithAlpha(0xFF000000u | kGlowColours[element], g));
  DX8::SetBlendMode(kBlendAlpha);
}

// ---- the sound wave ----

DskSoundwaveObj::DskSoundwaveObj() = default;
DskSoundwaveObj::~DskSoundwaveObj() = default;

bool DskSoundwaveObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  progress += dt * rate;
  if (progress >= DskShockwaveObj::kEnd && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

void DskSoundwaveObj::RenderBack(float dt, EmwDungeonBase* scene) {
  static constexpr uint32_t kColours[kTypeCount][2] = {
      {0xFFFF0000u, 0xFFFF0000u}, {0xFFFF00FFu, 0xFFFF00FFu}, {0xFFC8CD00u, 0xFFFFF540u}, {0xFFFFFFFFu, 0xFFFFC820u}};
  if (!(progress > 0 && progress < 1) || !texture_ || !scene || type < 0 || type >= kTypeCount) return;
  const float r = progress * maximumRadius;
  for (int i = 0; i < kPoints; ++i) {
    const float a = static_cast<float>(i) * kTwoPi / kPoints;
    const float dx = r * std::sin(a), dy = r * std::cos(a);
    const bool onFloor = scene->IsPointOnFloor(x - dx, y - dy) && scene->IsPointOnFloor(x - 0.85f * dx, y - 0.85f * dy);
    visibility[i] = Faded(visibility[i], onFloor, dt) * segmentFactor[i];
  }
  visibility[0] *= segmentFactor[0];
  const RingLook look{kColours[type][0], kColours[type][1], 0, 1, 1, 0, 0.7f};
  DrawRingAt(*this, r, texture_.Get(), scene, [&] { AddRing(look, visibility, kPoints, RingFade(progress)); });
}
