/*
 * Render turns the town camera's depth into three zone weights, multiplies each by the haze's two
 * factors and glides the stored power toward the product before drawing. DrawHaze then builds a
 * fan of ten triangles around the moon's screen position, with rim alphas taken from noise at the
 * clock that Update advances. The factors serve one Render: it refreshes them from the town and
 * the clouds, uses them and sets them back to 1.
 */
#include "dungeon/town/town_volumetric.h"

#include <algorithm>
#include <cmath>

#include "dungeon/town/town.h"
#include "dungeon/town/town_clouds_billboard.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"

void EmwTownVolumetric::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownVolumetric;
  const char* powers[3] = {"Char Sel Volumetric Power", "Town Volumetric Power", "Cathedral Volumetric Power"};
  // The index is captured by value, so each property keeps its own haze after the loop ends. The
  // order of the names must match the Haze enum.
  for (int i = 0; i < 3; ++i)
    cls->AddValueProperty(new Vyr::GetSetMemberProp<T, float>(powers[i], Vyr::ValueProperty::FLAG_READ_ONLY,
                                                               [i](T& t) { return t.powers[i]; }));
  const char* scales[3] = {"Char Sel Volumetric\\Scale Multiplier", "Town Volumetric\\Scale Multiplier",
                           "Cathedral Volumetric\\Scale Multiplier"};
  for (int i = 0; i < 3; ++i)
    cls->AddValueProperty(new Vyr::GetSetMemberProp<T, float>(
        scales[i], 0, [i](T& t) { return t.scaleMultipliers[i]; },
        [i](T& t, const float& v) { t.scaleMultipliers[i] = v; }));
}

VYR_CLASS(EmwTownVolumetric, Vyr::AppObject)

EmwTownVolumetric::EmwTownVolumetric(std::string name) : Vyr::AppObject(std::move(name)) {
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture(kHazesTexture, true);
  texture_ = texture;
  // The strong reference is taken first, so giving back the one from GetTexture can't drop the
  // last hold on the texture.
  if (texture) texture->Release();
}

EmwTownVolumetric::~EmwTownVolumetric() { texture_.Reset(); }

EmwTown* EmwTownVolumetric::GetTown() const { return town_.GetAs<EmwTown>(); }

void EmwTownVolumetric::SetTown(EmwTown* town, float nearDepth, float farDepth) {
  // A weak reference doesn't keep the town alive, so users of GetTown have to test its result for
  // null.
  town_ = Vyr::WeakRef(town);
  zoneNear = nearDepth;
  zoneFar = farDepth;
}

int EmwTownVolumetric::Update(Vyr::VyrTime dt) {
  hazeClock += dt;
  return 1;
}

// A negative `which` sets both factors and returns 1. An index out of range changes nothing, yet
// `which` is still returned, so the result doesn't tell whether a value was stored.
int EmwTownVolumetric::SetFactor(float value, int haze, int which) {
  if (which < 0) {
    SetFactor(value, haze, 0);
    return SetFactor(value, haze, 1);
  }
  if (which > 1 || haze < 0 || haze > ALL_HAZES) return which;
  for (int h = 0; h < HAZE_COUNT; ++h)
    if (haze == ALL_HAZES || haze == h) factors[h][which] = value;
  return which;
}

void EmwTownVolumetric::ZoneWeights(float c, float (&w)[HAZE_COUNT]) const {
  w[0] = w[1] = w[2] = 0;
  EmwTown* town = GetTown();
  // Depths that part no zones would divide by zero or less: no haze then.
  if (!town || !town->IsEnabled() || !(zoneNear > 0) || !(zoneFar > zoneNear)) return;
  // With a near depth of 100 and a far one of 300, depth 25 gives 0.75, 0.25, 0 and depth 200
  // gives 0, 0.5, 0.5. The weights meet without a jump at both borders. A negative depth pushes
  // them outside 0..1, which the clamp in Render catches.
  if (c < zoneNear) {
    w[0] = 1 - c / zoneNear;
    w[1] = c / zoneNear;
  } else if (c < zoneFar) {
    w[1] = (zoneFar - c) / (zoneFar - zoneNear);
    w[2] = 1 - w[1];
  } else {
    w[2] = 1;
  }
}

void EmwTownVolumetric::DrawHaze(int haze, float power) {
  Vyr::Texture* texture = texture_.Get();
  const uint32_t sprite = static_cast<uint32_t>(haze + 1);
  if (!texture || sprite >= texture->GetSpriteCount()) return;
  const Vyr::SpriteRecord& s = texture->GetSprite(sprite);
  const float m = scaleMultipliers[haze];
  const float w = float(s.width), h = float(s.height), hx = float(s.hotX), hy = float(s.hotY);
  const float W = w * m, H = h * m;
  auto vertex = [&](float fx, float fy, uint32_t alpha) {
    return DX8::Vertex{fx * W, fy * H, 0, alpha << 24 | 0xFFFFFFu, s.left + fx * (s.right - s.left),
                       s.top + fy * (s.bottom - s.top)};
  };
  static constexpr float kRim[kRimVertices][2] = {{0, 0},       {1.0f / 3, 0}, {2.0f / 3, 0}, {1, 0},       {1, 0.5f},
                                                  {1, 1},       {2.0f / 3, 1}, {1.0f / 3, 1}, {0, 1},       {0, 0.5f}};
  DX8::Vertex rim[kRimVertices];
  for (int n = 0; n < kRimVertices; ++n) {
    // Neighbouring rim vertices read the noise one clock unit apart, so they flicker out of step.
    const float noise = Vyr::PerlinNoise3D(hazeClock + float(n), 0.2f, 0.0f);
    const auto alpha = static_cast<uint32_t>(static_cast<int64_t>((noise * 128 + 128) * power) & 255);
    rim[n] = vertex(kRim[n][0], kRim[n][1], alpha);
  }
  // The middle vertex sits on the sprite's hot spot, which the translation below moves onto the
  // centre: with scale 24 and a hot spot x of 10 it lies at 240, and dx is centre.x - 240. A
  // sprite size of 0 gives 0 instead of a division by zero.
  const DX8::Vertex middle = vertex(w > 0 ? hx / w : 0, h > 0 ? hy / h : 0,
                                    static_cast<uint32_t>(std::clamp(power * 185.0f, 0.0f, 255.0f)));
  // Without clouds the last known centre stays in use.
  if (const EmwTownCloudsBillboard* clouds = EmwTownCloudsBillboard::Instance()) centre = clouds->moonScreenPosition;
  const float dx = centre.x - hx * m, dy = centre.y - hy * m;
  DX8::Translate(dx, dy);
  for (int n = 0; n < kRimVertices; ++n) DX8::AddTriangle({{rim[n], rim[(n + 1) % kRimVertices], middle}});
  DX8::Translate(-dx, -dy);
}

int EmwTownVolumetric::Render(Vyr::VyrTime dt) {
  EmwTown* town = GetTown();
  float weights[HAZE_COUNT];
  // Without a town every weight is 0, so a haze still showing ramps down instead of vanishing at
  // once.
  ZoneWeights(town ? town->cameraPosition.z : 0.0f, weights);
  if (town) {
    if (const EmwTownCloudsBillboard* clouds = EmwTownCloudsBillboard::Instance())
      SetFactor(clouds->GetMoonVisibility(), ALL_HAZES, 1);
    SetFactor(1.0f - town->GetVolumetricDimming(), ALL_HAZES, 0);
  }
  if (texture_) DX8::SetTexture(texture_->GetDeviceTexture());
  DX8::SetBlendMode(2);
  EmwTown::BatchQuads(false);
  DX8::SetColorOperation(1);
  DX8::ResetTransform();
  for (int j = 0; j < HAZE_COUNT; ++j) {
    const float target = std::clamp(weights[j] * factors[j][0] * factors[j][1], 0.0f, 1.0f);
    // Powers start at -1, which marks a haze not computed yet: its first value is taken at once,
    // without a ramp.
    if (powers[j] < 0)
      powers[j] = target;
    else
      EmwTown::Glide(powers[j], powerVelocities[j], target, kRampOmega, dt);
    if (powers[j] == 0.0f) continue;
    DrawHaze(j, powers[j]);
  }
  DX8::SetBlendMode(1);
  EmwTown::BatchQuads(true);
  SetFactor(1.0f, ALL_HAZES, 0);
  SetFactor(1.0f, ALL_HAZES, 1);
  return 1;
}
