/*
 * Draws the ordinary billboard and then lays polygons 7, 8 and 9 over it as glows. Update advances
 * the clock from which GlowAlpha takes their strength, so drawing twice without an update gives
 * the same flicker.
 */
#include "dungeon/town/town_hero_billboard.h"

#include <utility>

#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/polygon_texture.h"

VYR_IMPLEMENT_CLASS(EmwTownHeroBillboard, "EmwTownHeroBillboard", &Vyr::NamedFactoryOf<EmwTownHeroBillboard>,
                    &Vyr::DefaultFactoryOf<EmwTownHeroBillboard>, nullptr, &EmwTownBillboard::RegisterFrames,
                    VYR_BASE(EmwTownHeroBillboard, EmwTownBillboard))
VYR_BUILDABLE_FROM_STREAMS(EmwTownHeroBillboard)

EmwTownHeroBillboard::EmwTownHeroBillboard(std::string name) : EmwTownBillboard(std::move(name)) {}

int EmwTownHeroBillboard::Update(float dt, float factor) {
  const int result = EmwTownBillboard::Update(dt, factor);
  windPhase += dt;
  return result;
}

uint8_t EmwTownHeroBillboard::GlowAlpha(float k) const {
  // The offset k reads the noise at a different place for each glow, which keeps the three from
  // flickering in step.
  const float n = Vyr::PerlinNoise3D(windPhase / 3.0f + k, 0.4f, 0.6f);
  // Noise of 0 gives alpha 64, 0.5 gives 96 and -0.5 gives 32.
  return static_cast<uint8_t>(static_cast<int>(n * 64.0f) + 64);
}

int EmwTownHeroBillboard::Render(float dt) {
  const int result = EmwTownBillboard::Render(dt);
  Vyr::PolygonTexture* texture = polygonTexture_.Get();
  if (!renderOn || !texture) return result;
  const float s = GetDrawScale();
  for (auto [polygon, k] : {std::pair{7u, 2.0f}, std::pair{8u, 4.0f}, std::pair{9u, 6.0f}}) {
    const uint32_t a = GlowAlpha(k);
    // Both ends carry the same alpha, so fog darkens the glow's colour and leaves its flicker
    // alone.
    const uint32_t colour =
        Vyr::Color::Lerp(Vyr::Color(a << 24 | 0xFFFFFFu), Vyr::Color(a << 24), GetFogPower()).argb;
    if (polygon < texture->GetPolygonCount())
      texture->DrawPolyEx(position_.x, position_.y, polygon, 0.0f, 0.0f, s, -s, colour);
  }
  return result;
}
