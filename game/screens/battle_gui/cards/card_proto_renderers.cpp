#include "game/screens/battle_gui/cards/card_proto_renderers.h"

#include <cmath>

#include "engine/gui/proto_shapes.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace {

using CardDrawing::DrawImage;
using CardDrawing::Place;
using CardDrawing::PlacePoint;
using CardDrawing::PlaceRect;

constexpr uint32_t kCentred = Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER;
constexpr uint32_t kWrappedBlock = Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER | Vyr::TEXT_WRAP;
constexpr uint32_t kBoxColour = 0xFF604040u;

const CardRect kCardRect{-240, -320, 240, 320};
const CardRect kCostRect{-260, -340, -200, -280};
const CardRect kTitleRect{-190, -300, 190, -220};
const CardRect kDescriptionRect{-200, 110, 200, 300};
const CardRect kPlaqueRect{0, 620, 480, 640};
const CardPoint kArtCentre{0, -60};
const CardPoint kGemCentre{0, 90};
const CardPoint kMarkerCentre{150, -324};

CardRect BadgeRect(int32_t code) {
  const float x = 44.0f * static_cast<float>(CardCodeCount(code));
  return {x - 196, -340, x - 156, -300};
}

Vyr::TextRect ToText(const CardRect& r) { return {r.left, r.top, r.right, r.bottom}; }

Vyr::Font* DebugFont() { return Vyr::FontManager::Get()->GetFont(CardProtoRendererBase::kFont, false); }

// Shapes of one part: drawn untextured under the placement (moved, turned and scaled about the
// part's centre) in colours tinted by its multiply colour.
class PlacedShapes {
 public:
  PlacedShapes(CardPartTransform& transform, CardPoint centre, int32_t part, int32_t index)
      : saved_(DX8::GetTransform()), placement_(Place(transform, centre.x, centre.y, part, index)) {
    DX8::SetTexture(nullptr);
    DX8::SetBlendMode(1);
    DX8::Translate(placement_.offsetX, placement_.offsetY);
    DX8::Rotate(centre.x, centre.y, -placement_.rotation);
    DX8::Translate(centre.x, centre.y);
    DX8::Scale(placement_.scaleX, placement_.scaleY);
    DX8::Translate(-centre.x, -centre.y);
  }
  ~PlacedShapes() { DX8::SetTransform(saved_); }
  PlacedShapes(const PlacedShapes&) = delete;
  PlacedShapes& operator=(const PlacedShapes&) = delete;

  uint32_t Tint(uint32_t colour) const {
    // Modulating by white would darken every channel by one step.
    if (placement_.multiplyColour == 0xFFFFFFFFu) return colour;
    return Vyr::Color::Modulate(Vyr::Color(colour), Vyr::Color(placement_.multiplyColour)).argb;
  }
  void Fill(const CardRect& r, uint32_t colour) const {
    Vyr::DrawRect(r.left, r.top, r.right, r.bottom, 0, Tint(colour));
  }
  // The square of side `side` around the centre, inset by `inset` on each side, outlined.
  void InsetSquare(CardPoint c, float side, float inset, float thickness, uint32_t colour) const {
    const float half = side * 0.5f - inset;
    Vyr::DrawRectOutline(c.x - half, c.y - half, c.x + half, c.y + half, 0, thickness, Tint(colour));
  }

 private:
  d3d9::D3DXMATRIX saved_;
  CardPartPlacement placement_;
};

void DrawCachedText(const CardImage& cached, const CardRect& r, CardPartTransform& transform) {
  DrawImage(cached, r.CentreX(), r.CentreY(), Place(transform, r.CentreX(), r.CentreY(), CARD_PART_TEXTS, 0));
}

}  // namespace

CardPoint CardProtoRendererBase::GetArtPosition(int32_t, CardPartTransform& transform) {
  return PlacePoint(transform, kArtCentre, CARD_PART_ART);
}

CardPoint CardProtoRendererBase::GetIconPosition(int32_t index, int32_t, int32_t, CardPartTransform& transform) {
  return PlacePoint(transform, {static_cast<float>(index) * 40.0f - 220.0f, 0}, CARD_PART_ART);
}

CardPoint CardProtoRendererBase::GetRarityGemPosition(int32_t, CardPartTransform& transform) {
  return PlacePoint(transform, kGemCentre, CARD_PART_RARITY_GEM);
}

CardPoint CardProtoRendererBase::GetMarkerPosition(int32_t, CardPartTransform& transform) {
  return PlacePoint(transform, kMarkerCentre, CARD_PART_RARITY_GEM);
}

CardRect CardProtoRendererBase::GetCostRect(int32_t, CardPartTransform& transform) {
  return PlaceRect(transform, kCostRect, CARD_PART_GEMS);
}

CardRect CardProtoRendererBase::GetStatBadgeRect(int32_t code, int32_t, CardPartTransform& transform) {
  return PlaceRect(transform, BadgeRect(code), CARD_PART_GEMS);
}

CardRect CardProtoRendererBase::GetTitleRect(int32_t, CardPartTransform& transform) {
  return PlaceRect(transform, kTitleRect, CARD_PART_GEMS);
}

CardRect CardProtoRendererBase::GetDescriptionRect(int32_t, CardPartTransform& transform) {
  return PlaceRect(transform, kDescriptionRect, CARD_PART_GEMS);
}

CardRect CardProtoRendererBase::GetPlaqueRect(int32_t, CardPartTransform& transform) {
  return PlaceRect(transform, kPlaqueRect, CARD_PART_GEMS);
}

void CardProtoRendererBase::DrawCorners(int32_t, CardPartTransform& transform) {
  static const CardPoint kCorners[4] = {{210, -290}, {210, 290}, {-210, 290}, {-210, -290}};
  for (int32_t corner = 0; corner < CornerCount(); ++corner) {
    const CardPoint at = kCorners[corner];
    PlacedShapes shapes(transform, at, CARD_PART_CORNERS, corner);
    const uint32_t colour = shapes.Tint(CornerColour());
    // The top-right half for corner 0, turned a quarter turn clockwise per corner.
    float ox[3] = {-40, 40, 40}, oy[3] = {-40, -40, 40};
    for (int32_t turn = 0; turn < corner; ++turn)
      for (int i = 0; i < 3; ++i) {
        const float x = ox[i];
        ox[i] = -oy[i];
        oy[i] = x;
      }
    Vyr::ProtoShapes::Triangle(at.x + ox[0], at.y + oy[0], at.x + ox[1], at.y + oy[1], at.x + ox[2], at.y + oy[2],
                               colour);
  }
}

// The front.

uint32_t CardFrontProtoRenderer::FrameColour(int32_t kind) {
  static constexpr uint32_t kByKind[17] = {
      0xFFC82828u, 0xFFC82828u, 0xFFC82828u, 0xFFC82828u, 0xFFC80000u, 0xFF28C828u, 0xFF28C828u, 0xFF28C828u,
      0xFF28C828u, 0xFF00C800u, 0xFF2828C8u, 0xFF2828C8u, 0xFF2828C8u, 0xFF2828C8u, 0xFF0000C8u, 0xFFC8C8C8u,
      0xFF141414u};
  return kByKind[CardFrameKind::Clamp(kind)];
}

void CardFrontProtoRenderer::DrawArt(int32_t, const CardImage&, CardPartTransform& transform) {
  PlacedShapes shapes(transform, kArtCentre, CARD_PART_ART, 0);
  Vyr::DrawRing(kArtCentre.x, kArtCentre.y, 0, 0, 170, shapes.Tint(0xC8C0C0FFu), shapes.Tint(0xC8FFC0C0u), 1.0f);
  for (float inset = 0; 280.0f - 2 * inset > 0; inset += 20)
    shapes.InsetSquare(kArtCentre, 280, inset, 7, 0xFFFF8040u);
}

void CardFrontProtoRenderer::DrawIcon(int32_t, Vyr::Texture*, int32_t, int32_t code, CardPartTransform& transform) {
  const CardPoint at{-120, static_cast<float>(CardCodeIndex(code)) * 40.0f - 180.0f};
  PlacedShapes shapes(transform, at, CARD_PART_ART, 0);
  shapes.InsetSquare(at, 24, 0, 5, 0xFF2040FFu);
}

void CardFrontProtoRenderer::DrawFrame(int32_t kind, CardPartTransform& transform) {
  PlacedShapes shapes(transform, {0, 0}, CARD_PART_FRAME, 0);
  const uint32_t c = FrameColour(kind);
  const CardRect& r = kCardRect;
  shapes.Fill({r.left, r.top, r.left + 100, r.bottom}, c);
  shapes.Fill({r.right - 100, r.top, r.right, r.bottom}, c);
  shapes.Fill({r.left + 100, r.top, r.right - 100, r.top + 120}, c);
  shapes.Fill({r.left + 100, r.bottom - 240, r.right - 100, r.bottom}, c);
}

void CardFrontProtoRenderer::DrawRarityGem(int32_t, const CardImage&, CardPartTransform& transform) {
  PlacedShapes shapes(transform, kGemCentre, CARD_PART_RARITY_GEM, 0);
  const d3d9::D3DXMATRIX unturned = DX8::GetTransform();
  DX8::Rotate(kGemCentre.x, kGemCentre.y, 3.14159265f / 4.0f);
  shapes.InsetSquare(kGemCentre, 50, 20, 20, 0xFFFFFFFFu);
  DX8::SetTransform(unturned);
}

void CardFrontProtoRenderer::DrawTitleBanner(int32_t, CardPartTransform& transform) {
  PlacedShapes shapes(transform, {kTitleRect.CentreX(), kTitleRect.CentreY()}, CARD_PART_TITLE_BANNER, 0);
  shapes.Fill(kTitleRect, 0x80000000u);
}

void CardFrontProtoRenderer::DrawMarker(int32_t, const CardImage&, CardPartTransform& transform) {
  PlacedShapes shapes(transform, kMarkerCentre, CARD_PART_GEMS, 0);
  shapes.InsetSquare(kMarkerCentre, 50, 20, 20, 0xFFFF80FFu);
}

void CardFrontProtoRenderer::DrawCostGem(int32_t, CardPartTransform& transform) {
  PlacedShapes shapes(transform, {kCostRect.CentreX(), kCostRect.CentreY()}, CARD_PART_GEMS, 0);
  shapes.Fill(kCostRect, kBoxColour);
}

void CardFrontProtoRenderer::DrawCostText(int32_t, const CardImage& cached, CardPartTransform& transform) {
  DrawCachedText(cached, kCostRect, transform);
}

void CardFrontProtoRenderer::RenderCostText(int32_t, const std::string& text, uint32_t colour, CardInlineSprites) {
  if (Vyr::Font* font = DebugFont())
    font->RenderTextInRectScaled(ToText(kCostRect), 0, kCentred, text.c_str(), 2.7f, colour, 1.2f, 0, nullptr);
}

void CardFrontProtoRenderer::DrawStatBadge(int32_t code, int32_t, CardPartTransform& transform) {
  const CardRect r = BadgeRect(code);
  PlacedShapes shapes(transform, {r.CentreX(), r.CentreY()}, CARD_PART_GEMS, 0);
  shapes.Fill(r, kBoxColour);
}

void CardFrontProtoRenderer::DrawStatBadgeText(int32_t code, int32_t, const CardImage& cached,
                                               CardPartTransform& transform) {
  DrawCachedText(cached, BadgeRect(code), transform);
}

void CardFrontProtoRenderer::RenderStatBadgeText(int32_t code, int32_t, const std::string& text, uint32_t colour,
                                                 CardInlineSprites) {
  if (Vyr::Font* font = DebugFont())
    font->RenderTextInRectScaled(ToText(BadgeRect(code)), 0, kCentred, text.c_str(), 2.0f, colour, 1.2f, 0,
                                 nullptr);
}

void CardFrontProtoRenderer::DrawTitleText(int32_t, const CardImage& cached, CardPartTransform& transform) {
  DrawCachedText(cached, kTitleRect, transform);
}

void CardFrontProtoRenderer::RenderTitleText(int32_t, const std::string& text, uint32_t colour, CardInlineSprites) {
  if (Vyr::Font* font = DebugFont())
    font->RenderCurvedTextScale(kTitleRect.CentreX(), kTitleRect.CentreY() + 10, 0, 500, text.c_str(), 3.0f, colour,
                                0, 0);
}

void CardFrontProtoRenderer::DrawDescriptionText(int32_t, const CardImage& cached, CardPartTransform& transform) {
  DrawCachedText(cached, kDescriptionRect, transform);
}

void CardFrontProtoRenderer::RenderDescriptionText(int32_t, const std::string& text, uint32_t colour,
                                                   CardInlineSprites sprites) {
  if (Vyr::Font* font = DebugFont())
    font->RenderTextInRectScaled(ToText(kDescriptionRect), 0, kWrappedBlock, text.c_str(), kTextScale, colour, 1.2f,
                                 sprites.count, sprites.sprites);
}

// The back.

uint32_t CardBackProtoRenderer::BackColour(int32_t kind) {
  static constexpr uint32_t kByKind[17] = {
      0xFFA02828u, 0xFFA02828u, 0xFFA02828u, 0xFFA02828u, 0xFFA00000u, 0xFF28A028u, 0xFF28A028u, 0xFF28A028u,
      0xFF28A028u, 0xFF00A000u, 0xFF2828A0u, 0xFF2828A0u, 0xFF2828A0u, 0xFF2828A0u, 0xFF0000A0u, 0xFFA0A0A0u,
      0xFF282828u};
  return kByKind[CardFrameKind::Clamp(kind)];
}

void CardBackProtoRenderer::DrawFrame(int32_t kind, CardPartTransform& transform) {
  PlacedShapes shapes(transform, {0, 0}, CARD_PART_FRAME, 0);
  shapes.Fill(kCardRect, BackColour(kind));
}
