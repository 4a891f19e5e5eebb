/*
 * Builds a ring of textured quads on the unit circle, fading each part on its own. AddRing
 * multiplies one fade for the whole ring by a visibility per point and hands the product to
 * WithAlpha for both edges.
 */
#include "game/rules/presentation/wave_ring_objs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/render_state.h"
#include "engine/render/texture.h"

namespace DskWaveRingObjsShared {

uint32_t WithAlpha(uint32_t colour, float share) {
  // The share must lie in 0 to 1: alpha 128 at 0.5 gives 64, while a product past 255 would lose
  // its top bits in the shift.
  const float alpha = static_cast<float>(colour >> 24) * share;
  return (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
}

void AddRing(const RingLook& look, const float* visibility, int points, float fade) {
  auto vertexPair = [&](int i, DX8::Vertex& inner, DX8::Vertex& outer) {
    const int at = i % points;
    const float a = static_cast<float>(at) * kTwoPi / static_cast<float>(points);
    // Takes i rather than the wrapped index, so the closing quad ends at the full repeat count
    // instead of running the texture backwards.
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

float Faded(float visibility, bool onFloor, float dt) {
  return onFloor ? std::min(visibility + 5.0f * dt, 1.0f) : std::max(visibility - 10.0f * dt, 0.0f);
}

// Linear over the second half: progress 0.75 gives 0.5.
float RingFade(float progress) { return progress < 0.5f ? 1.0f : 1.0f - 2.0f * (progress - 0.5f); }

}  // namespace DskWaveRingObjsShared
