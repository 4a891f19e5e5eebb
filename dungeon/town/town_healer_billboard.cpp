/*
 * Draws the hut from back to front and the Healer last, over it. Update turns clicks on the
 * barrels into shake timers and gathers the wind into a phase; Render reads both to place the
 * barrels and turn the herbs. Lit pieces are paired with additive ones that share a single light
 * level, taken from the Healer's channel.
 */
#include "dungeon/town/town_healer_billboard.h"

#include <cmath>
#include <utility>

#include "dungeon/town/town.h"
#include "dungeon/town/town_character_billboard.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/transform.h"
#include "platform/d3d9/d3dx.h"

using namespace EmwHouseBillboardsShared;

VYR_CLASS(EmwTownHealerBillboard, EmwTownCharacterBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownHealerBillboard)

void EmwTownHealerBillboard::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownHealerBillboard;
  EmwTownBillboard::RegisterFrames(cls);
  Vyr::AddMemberField(cls, "Anchor Point", &T::anchorPoint);
  Vyr::AddMemberField(cls, "ClickTopLeftPointDoor", &T::doorTopLeft);
  Vyr::AddMemberField(cls, "ClickBottomRightPointDoor", &T::doorBottomRight);
  Vyr::AddMemberField(cls, "Red Vial Pos", &T::redVialPos);
  Vyr::AddMemberField(cls, "Blue Vial Pos", &T::blueVialPos);
}

EmwTownHealerBillboard::EmwTownHealerBillboard(std::string name) : EmwTownHouseBillboard(std::move(name)) {
  type_ = HEALER;
  lightVariants = 1;
  SetUpPerson(*this, {-539, -136, 0}, 0.38f, {650, -343}, {821, -738}, {-529, 6, 0});
}

void EmwTownHealerBillboard::SetupPieces() { LoadPolygonTexture("town3.ptx"); }

// The timer is both clock and height: at 0.2 the barrel stands at x = 2 sin(10), about -1.09, and
// y = 0.2, and it sinks back to its place as the time runs out.
Vyr::Point2D<float> EmwTownHealerBillboard::BarrelOffset(float shake) {
  if (shake <= 0) return {0, 0};
  return {2.0f * std::sin(50.0f * shake), shake};
}

int EmwTownHealerBillboard::Update(float dt, float factor) {
  if (!town_) return 1;
  Vyr::Point3D<float>* barrels[2] = {barrelA, barrelB};
  for (int i = 0; i < 2; ++i) {
    if (!IsClicked(barrels[i][0], barrels[i][1])) continue;
    // A click during a shake sets a new length instead of adding to the old one.
    barrelShake[i] = Uniform(0.1f, 0.3f);
    PlayClickSound(kBarrelSound);
  }
  // A timer may end slightly below zero for one frame; BarrelOffset treats that as rest, and the
  // next update makes it 0.
  for (float& shake : barrelShake) shake = shake > 0 ? shake - dt : 0.0f;
  // Summing wind times dt keeps the phase continuous: a gust makes the herbs sway faster from
  // where they are, while multiplying the total time by the wind would make them jump.
  herbPhase += dt * town_->currentWind;
  return EmwTownCharacterBillboard::Update(dt, factor);
}

void EmwTownHealerBillboard::DrawAt(int32_t index, Vyr::Point2D<float> offset, bool additive, float alpha) {
  // The offset is in the polygons' own units, so it takes the same factor of 2 and draw scale as
  // the pictures.
  const float s = GetDrawScale() * 2.0f;
  if (additive)
    DrawAdditive(index, 2.0f, alpha, {offset.x * s, offset.y * s});
  else
    DrawLit(index, 2.0f, {offset.x * s, offset.y * s});
}

int EmwTownHealerBillboard::Render(float dt) {
  if (!renderOn || !town_) return 1;
  BeginHouse();
  constexpr float k = 2.0f;
  if (polygonTexture_) {
    const bool halloween = Halloween();
    const float light = ChannelLight(EmwTown::CHANNEL_HEALER);
    for (int32_t index : {14, 1}) DrawLit(index, k);
    if (houseOpened) {
      for (int32_t index : {13, 3}) DrawLit(index, k);
      for (int32_t index : {12, 2}) DrawAdditive(index, k, light);
    }
    // Barrel 1 is drawn before barrel 0, which therefore lies in front where they overlap. Each
    // glow takes its barrel's offset, or the light would stay behind during a shake.
    const Vyr::Point2D<float> b = BarrelOffset(barrelShake[1]), a = BarrelOffset(barrelShake[0]);
    DrawAt(18, b, false, 0);
    DrawAt(19, b, true, light);
    if (halloween) DrawAt(24, b, false, 0);
    DrawAt(16, a, false, 0);
    DrawAt(17, a, true, light);
    // The herbs sway about their anchor with the wind.
    const float v = town_->windNoiseScale * herbPhase;
    const float n = Vyr::PerlinNoise3D(v + (position_.x + anchorPoint.x) / 500.0f, 0.3f, v + position_.z / 500.0f);
    // Noise of 0 gives the town's smallest tree skew and 1 the largest; the herbs swing half as
    // far again, and the wind's strength adds a steady lean.
    const float angle =
        (n * (town_->treeSkewMax - town_->treeSkewMin) + town_->treeSkewMin) * 1.5f + 0.03f * WindStrength();
    const d3d9::D3DXMATRIX saved = SwayAbout(anchorPoint, k, angle);
    DrawLit(4, k);
    DrawAdditive(8, k, light);
    // The sway is for polygons 4 and 8 alone, so the old transform must be back before the
    // remaining pieces are drawn.
    DX8::SetTransform(saved);
    for (auto [lit, glow] : {std::pair{5, 9}, std::pair{6, 10}, std::pair{7, 11}}) {
      DrawLit(lit, k);
      DrawAdditive(glow, k, light);
    }
    if (halloween) {
      for (int32_t index : {22, 23, 29}) DrawLit(index, k);
      for (int32_t index : {25, 26, 27}) DrawAdditive(index, k, light);
      const float t = town_->GetSceneTime();
      DrawAdditive(28, k, Flicker(0.1f, 0.2f, 0.5f * t));
      DrawAdditive(30, k, Flicker(0.1f, 0.11f, t / 3.0f));
    }
  }
  EmwTownCharacterBillboard::Render(dt);
  return 1;
}
