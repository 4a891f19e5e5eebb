/*
 * Draws a tavern from numbered polygons of one texture and animates its hanging sign. Update runs
 * the inherited update first, then turns a click on the sign into a kick that fades with time and
 * speeds up the swing. Render reads that state through SignAngle and paints in a fixed order: back
 * crows, walls, sign, glows, front crows, then the inherited character drawing. Without a town the
 * sign stands still and nothing is drawn.
 */
#include "dungeon/town/town_barmaid_billboard.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "dungeon/town/town.h"
#include "dungeon/town/town_character_billboard.h"
#include "engine/core/property.h"
#include "engine/render/transform.h"
#include "platform/d3d9/d3dx.h"

using namespace EmwHouseBillboardsShared;

VYR_CLASS(EmwTownBarmaidBillboard, EmwTownCharacterBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownBarmaidBillboard)

void EmwTownBarmaidBillboard::RegisterProperties(Vyr::CppClass* cls) { EmwTownBillboard::RegisterFrames(cls); }

EmwTownBarmaidBillboard::EmwTownBarmaidBillboard(std::string name) : EmwTownHouseBillboard(std::move(name)) {
  type_ = BARMAID;
  lightVariants = 2;
  SetUpPerson(*this, {-154, -57, 0}, 0.3f, {1242, -254}, {1416, -605}, {-148, 55, 0});
}

void EmwTownBarmaidBillboard::SetupPieces() { LoadPolygonTexture("town4.ptx"); }

float EmwTownBarmaidBillboard::SignAngle() const {
  const float w = WindStrength();
  // With no wind and no kick the sign swings 0.07 each way; a fresh kick of 2 widens that to
  // 0.105. At wind 1 the range is -0.11 to 0.17, since the last term leans it to one side.
  return (0.07f * w + 0.07f) * std::cos(swingPhase) * (1.0f + 0.25f * signKick) + 0.03f * w;
}

int EmwTownBarmaidBillboard::Update(float dt, float factor) {
  const int result = EmwTownCharacterBillboard::Update(dt, factor);
  if (!town_) return result;
  // The threshold ignores clicks while a kick is still strong: from 2.0 the kick must lose more
  // than 1.9 in dt before the next one counts.
  if (signKick < 0.1f && IsClicked(signCorners[0], signCorners[1])) {
    signKick = 2.0f;
    PlayClickSound(kSignSound);
  }
  if (signKick > 0)
    signKick -= dt;
  else
    signKick = 0;
  swingPhase += dt * (1.0f + 2.0f * WindStrength() + 4.0f * signKick);
  return result;
}

int EmwTownBarmaidBillboard::Render(float dt) {
  if (!renderOn || !town_) return 1;
  BeginHouse();
  constexpr float k = 2.0f;
  DrawCrowsBack(GetDrawScale());
  if (polygonTexture_) {
    const bool halloween = Halloween();
    for (int32_t index : {8, 9, 10, 3}) DrawLit(index, k);
    if (houseOpened)
      for (int32_t index : {4, 5, 6, 7}) DrawLit(index, k);
    const int32_t sign = halloween ? (houseOpened ? 37 : 36) : (houseOpened ? 16 : 14);
    // Only the sign may sway, so the transform that SwayAbout returns is put back before the glows
    // are drawn.
    const d3d9::D3DXMATRIX saved = SwayAbout(signPivot, k, SignAngle());
    DrawLit(sign, k);
    DX8::SetTransform(saved);
    DrawAdditive(11, k, ChannelLight(EmwTown::CHANNEL_BARMAID));
    const int raw = static_cast<int>(85.0f * town_->GetGlowPulse(EmwTown::CHANNEL_GYPSY) +
                                     170.0f * town_->GetOpenFade(EmwTown::CHANNEL_GYPSY));
    DrawAdditive(12, 4.0f * k, static_cast<float>(raw & 255));
    if (halloween) {
      for (int32_t index : {34, 35, 39}) DrawLit(index, k);
      const float t = town_->GetSceneTime();
      DrawAdditive(40, k, Flicker(0.14f, 0.13f, t / 1.8f));
      DrawAdditive(41, k, Flicker(0.15f, 0.15f, t / 1.8f));
      DrawAdditive(42, k, Flicker(0.09f, 0.06f, t / 1.4f));
    }
  }
  DrawCrowsFront(GetDrawScale());
  EmwTownCharacterBillboard::Render(dt);
  return 1;
}
