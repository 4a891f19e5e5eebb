/*
 * Draws the wagon first and the Gypsy over it, both within one Render call. The wagon is layered
 * as lit picture, then added light if the house is open, then the Halloween piece; her own drawing
 * and updating are left to EmwTownCharacterBillboard. Without a town neither is done.
 */
#include "dungeon/town/town_gypsy_billboard.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "dungeon/town/town.h"
#include "dungeon/town/town_character_billboard.h"
#include "engine/core/property.h"
#include "engine/render/render_state.h"

using namespace EmwHouseBillboardsShared;

VYR_CLASS(EmwTownGypsyBillboard, EmwTownCharacterBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownGypsyBillboard)

void EmwTownGypsyBillboard::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownGypsyBillboard;
  EmwTownBillboard::RegisterFrames(cls);
  Vyr::AddMemberField(cls, "ClickTopLeftPointDoor", &T::doorTopLeft);
  Vyr::AddMemberField(cls, "ClickBottomRightPointDoor", &T::doorBottomRight);
}

EmwTownGypsyBillboard::EmwTownGypsyBillboard(std::string name) : EmwTownHouseBillboard(std::move(name)) {
  type_ = GYPSY;
  lightVariants = 3;
  SetUpPerson(*this, {660, -157, 0}, 0.35f, {2390, -377}, {2648, -796}, {661, -11, 0});
}

int EmwTownGypsyBillboard::Update(float dt, float factor) {
  if (!town_) return 1;
  return EmwTownCharacterBillboard::Update(dt, factor);
}

int EmwTownGypsyBillboard::Render(float dt) {
  if (!renderOn || !town_) return 1;
  DX8::SetBlendMode(1);
  BeginDraw();
  if (polygonTexture_) {
    if (town_->clipping) SetClipPlanes();
    DrawLit(1, 1.0f);
    if (houseOpened) DrawAdditive(2, 1.0f, ChannelLight(EmwTown::CHANNEL_GYPSY));
    if (Halloween()) DrawLit(20, 1.0f);
  }
  if (IsShown()) {
    DX8::SetColorOperation(1);
    // Polygon 18 fades in with her, up to half strength: an appear value of 0.5 gives alpha 64 and
    // 1.0 gives 128. The clamp keeps the value within the eight bits that the shift moves to the
    // top.
    const auto alpha = static_cast<uint32_t>(std::clamp(128.0f * GetAppear(), 0.0f, 255.0f));
    DrawPolygon(18, 2.0f, alpha << 24 | 0xFFFFFFu);
    // Colour operation 1 is for polygon 18 alone; her own drawing below starts from operation 2.
    DX8::SetColorOperation(2);
  }
  EmwTownCharacterBillboard::Render(dt);
  return 1;
}
