#pragma once
// What the expanding rings on the floor share: how a ring is built and drawn, and how its parts that
// are not over floor fade out.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"

namespace DskWaveRingObjsShared {

constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kBlendAlpha = 1;
constexpr int32_t kBlendAdd = 2;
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
uint32_t WithAlpha(uint32_t colour, float share);
// The ring on the unit circle, point i at angle i x 2 pi / points, each quad running from the
// previous point's inner and outer vertices to the current point's; the last closes back to point 0.
void AddRing(const RingLook& look, const float* visibility, int points, float fade);
// Visibility rises while the point is over floor and falls quickly while it is not.
float Faded(float visibility, bool onFloor, float dt);
float RingFade(float progress);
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

}  // namespace DskWaveRingObjsShared
