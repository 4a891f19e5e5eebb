/*
 * Turns a card kind, a code or a text into sprites and glyphs laid out on a card whose origin is
 * its centre and whose y grows downwards. The position getters and the Draw methods take their
 * points from the geometry hooks or from the constants below, then pass them through the caller's
 * transform under a part tag, so that parts can move separately. The Render methods take no
 * transform: they write straight at card coordinates, and the matching Draw method shows a cached
 * image at the centre of the same area. A change to an area must suit both halves.
 */
#include "game/screens/battle_gui/cards/card_standard_renderers.h"

#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace {

using CardDrawing::DrawImage;
using CardDrawing::DrawSharpenedText;
using CardDrawing::DrawSprite;
using CardDrawing::Place;
using CardDrawing::PlacePoint;
using CardDrawing::PlaceRect;

constexpr uint32_t kCentred = Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER;                      // 6
constexpr uint32_t kWrappedBlock = Vyr::TEXT_CENTER | Vyr::TEXT_VCENTER | Vyr::TEXT_WRAP;  // 22
constexpr float kLineSpacing = 1.2f;
constexpr float kShrunkLineSpacing = 1.1f;

// Hangs 21 units over the left edge and 24 over the top of a card that spans -173 to 173 and -256
// to 256. Its centre, (-158, -244), anchors both the gem and the number.
const CardRect kCostRect{-194, -280, -122, -208};
// As wide as the card and reaching 22 units below its bottom edge at 256.
const CardRect kPlaqueRect{-173, 218, 173, 278};

// Kinds 0-14 come in groups of five (attack, influence, skill), each ordered basic, the three
// rarities, summoned; 15 is a status card and 16 any other. -1 for the last two.
int32_t Group(int32_t kind) { return kind < CardFrameKind::kStatus ? kind / 5 : -1; }
// Both helpers expect a clamped kind, and their -1 must not reach a table. Kind 7 gives group 1
// and step 2, the second rarity of influence.
int32_t Step(int32_t kind) { return kind < CardFrameKind::kStatus ? kind % 5 : -1; }

// The count half of the code serves as the badge's slot. Slot 0 is centred at -84, just right of
// the cost rectangle, and slot 1 at -18; the step equals the width of 66, so badges stand edge to
// edge.
CardRect BadgeRect(int32_t code) {
  const float x = -84.0f + 66.0f * static_cast<float>(CardCodeCount(code));
  return {x - 33, -291, x + 33, -225};
}

Vyr::TextRect ToText(const CardRect& r) { return {r.left, r.top, r.right, r.bottom}; }

template <class T>
Vyr::StrongRef<T> Counted(T* resource) {
  return Vyr::StrongRef<T>(resource);
}

}  // namespace

CardStandardRendererBase::CardStandardRendererBase() {
  sheet_ = Counted(Vyr::TextureManager::Get()->GetTexture(kSheet, false));
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  titleFont_ = Counted(fonts->GetFont(kTitleFont, false));
  costFont_ = Counted(fonts->GetFont(kCostFont, false));
  // Badge numbers use the cost font's file and get their smaller size from badgeTextScale_ when
  // rendered.
  badgeFont_ = Counted(fonts->GetFont(kCostFont, false));
  descriptionFont_ = Counted(fonts->GetFont(kDescriptionFont, false));
  plaqueFont_ = Counted(fonts->GetFont(kPlaqueFont, false));
  largePlaqueFont_ = Counted(fonts->GetFont(kLargePlaqueFont, false));
}

// Defaulted here, where the font and texture types are complete; the header only forward-declares
// them.
CardStandardRendererBase::~CardStandardRendererBase() = default;

CardPoint CardStandardRendererBase::GetArtPosition(int32_t kind, CardPartTransform& transform) {
  return PlacePoint(transform, GetArtCentre(CardFrameKind::Clamp(kind)), CARD_PART_ART);
}

// Index and count come before the kind here but after it in the hook. All three are int32_t, so a
// swapped call would still compile. Icons carry the art tag and so follow the art's transform.
CardPoint CardStandardRendererBase::GetIconPosition(int32_t index, int32_t count, int32_t kind,
                                                    CardPartTransform& transform) {
  return PlacePoint(transform, GetIconCentre(CardFrameKind::Clamp(kind), index, count), CARD_PART_ART);
}

CardPoint CardStandardRendererBase::GetRarityGemPosition(int32_t kind, CardPartTransform& transform) {
  return PlacePoint(transform, GetRarityGemCentre(CardFrameKind::Clamp(kind)), CARD_PART_RARITY_GEM);
}

CardPoint CardStandardRendererBase::GetMarkerPosition(int32_t kind, CardPartTransform& transform) {
  return PlacePoint(transform, GetMarkerCentre(CardFrameKind::Clamp(kind)), CARD_PART_GEMS);
}

// Placed as a gem, like DrawCostGem, while the number itself is placed as text.
CardRect CardStandardRendererBase::GetCostRect(int32_t, CardPartTransform& transform) {
  return PlaceRect(transform, kCostRect, CARD_PART_GEMS);
}

CardRect CardStandardRendererBase::GetStatBadgeRect(int32_t code, int32_t, CardPartTransform& transform) {
  return PlaceRect(transform, BadgeRect(code), CARD_PART_GEMS);
}

CardRect CardStandardRendererBase::GetTitleRect(int32_t, CardPartTransform& transform) {
  return PlaceRect(transform, GetTitleArea(), CARD_PART_TEXTS);
}

CardRect CardStandardRendererBase::GetDescriptionRect(int32_t kind, CardPartTransform& transform) {
  kind = CardFrameKind::Clamp(kind);
  // Each span packs two bounds into a point: left and right in the first, top and bottom in the
  // second. Kind 0 on the normal front gives {-134, 86, 142, 224}.
  const CardPoint x = GetDescriptionSpanX(kind), y = GetDescriptionSpanY(kind);
  return PlaceRect(transform, {x.x, y.x, x.y, y.y}, CARD_PART_GEMS);
}

CardRect CardStandardRendererBase::GetPlaqueRect(int32_t, CardPartTransform& transform) {
  return PlaceRect(transform, kPlaqueRect, CARD_PART_PLAQUE);
}

// The front.

int32_t CardFrontStandardRendererBase::TitleBannerSprite(int32_t kind) {
  static constexpr int32_t kByStep[5] = {1, 87, 2, 3, 82};
  kind = CardFrameKind::Clamp(kind);
  // These two kinds return before the lookup because Step gives -1 for them. Kind 9, a summoned
  // influence card, has step 4 and gets 82.
  if (kind == CardFrameKind::kStatus) return 81;
  if (kind == CardFrameKind::kOther) return 4;
  return kByStep[Step(kind)];
}

int32_t CardFrontStandardRendererBase::StatBadgeSprite(int32_t badge) {
  static constexpr int32_t kByBadge[4] = {65, 76, 171, 70};
  return badge >= 0 && badge < 4 ? kByBadge[badge] : 0;
}

int32_t CardFrontStandardRendererBase::CornerSprite(int32_t kind, int32_t corner) {
  // Corner sprites are numbered downwards: corners 0, 1 and 2 use 11, 10 and 9 at step 1, and 90,
  // 89 and 88 on a status card.
  static constexpr int32_t kFirstByStep[5] = {0, 11, 14, 17, 86};
  if (corner < 0 || corner > 2) return 0;
  kind = CardFrameKind::Clamp(kind);
  if (kind == CardFrameKind::kStatus) return 90 - corner;
  // Without this early return, step 0 would give 0 - corner, a negative sprite number.
  if (kind == CardFrameKind::kOther || Step(kind) == 0) return 0;
  return kFirstByStep[Step(kind)] - corner;
}

// Each family has three consecutive sprites for short, medium and long texts. A width of 120 on
// kind 6 gives 67 + 1 = 68; widths of exactly 100 and 150 still take the smaller sprite.
int32_t CardFrontStandardRendererBase::PlaqueSprite(int32_t kind, float textWidth) {
  kind = CardFrameKind::Clamp(kind);
  int32_t first = 62;  // status and other cards
  // Tested before the group, since a summoned card has a group too and would otherwise get that
  // group's plaque.
  if (Step(kind) == 4) {
    first = 105;
  } else if (Group(kind) >= 0) {
    static constexpr int32_t kFirstByGroup[3] = {78, 67, 73};
    first = kFirstByGroup[Group(kind)];
  }
  const int32_t width = textWidth <= 100.0f ? 0 : textWidth <= 150.0f ? 1 : 2;
  return first + width;
}

CardPoint CardFrontStandardRendererBase::CornerPoint(int32_t corner) {
  // Top right, bottom right, bottom left, each half the card size from the centre. The top left,
  // where the cost sits, has no corner piece.
  static const CardPoint kCorners[3] = {{173, -256}, {173, 256}, {-173, 256}};
  return corner >= 0 && corner < 3 ? kCorners[corner] : CardPoint{};
}

CardPoint CardFrontStandardRendererBase::GetArtPosition(int32_t kind, CardPartTransform& transform) {
  kind = CardFrameKind::Clamp(kind);
  CardPoint centre = GetArtCentre(kind);
  // The comparison also takes in skill, status and other cards. DrawArt adds the same 20; if the
  // two differed, the reported position would part from the drawn art.
  if (kind >= CardFrameKind::kInfluence) centre.y += 20;
  return PlacePoint(transform, centre, CARD_PART_ART);
}

void CardFrontStandardRendererBase::DrawArt(int32_t kind, const CardImage& image, CardPartTransform& transform) {
  kind = CardFrameKind::Clamp(kind);
  CardPoint centre = GetArtCentre(kind);
  if (kind >= CardFrameKind::kInfluence) centre.y += 20;
  DrawImage(image, centre.x, centre.y, Place(transform, centre.x, centre.y, CARD_PART_ART, 0));
}

void CardFrontStandardRendererBase::DrawIcon(int32_t kind, Vyr::Texture* texture, int32_t spriteId, int32_t code,
                                             CardPartTransform& transform) {
  // The code carries both which icon this is and how many there are. The hook needs the count
  // because it lines the row up from its last icon.
  const CardPoint centre = GetIconCentre(CardFrameKind::Clamp(kind), CardCodeIndex(code), CardCodeCount(code));
  DrawImage(CardSpriteImage{texture, spriteId}, centre.x, centre.y,
            Place(transform, centre.x, centre.y, CARD_PART_ART, 0));
}

void CardFrontStandardRendererBase::DrawFrame(int32_t kind, CardPartTransform& transform) {
  DrawSprite(sheet_.Get(), GetFrameSprite(CardFrameKind::Clamp(kind)), 0, 0,
             Place(transform, 0, 0, CARD_PART_FRAME, 0));
}

void CardFrontStandardRendererBase::DrawRarityGem(int32_t kind, const CardImage& image,
                                                  CardPartTransform& transform) {
  const CardPoint c = GetRarityGemCentre(CardFrameKind::Clamp(kind));
  DrawImage(image, c.x, c.y, Place(transform, c.x, c.y, CARD_PART_RARITY_GEM, 0));
}

void CardFrontStandardRendererBase::DrawTitleBanner(int32_t kind, CardPartTransform& transform) {
  const CardRect r = GetTitleArea();
  const CardPartPlacement p = Place(transform, r.CentreX(), r.CentreY(), CARD_PART_TITLE_BANNER, 0);
  DrawSprite(sheet_.Get(), TitleBannerSprite(kind), r.CentreX(), r.CentreY(), p, 1.0f, GetTitleBannerScale());
}

void CardFrontStandardRendererBase::DrawMarker(int32_t kind, const CardImage& image, CardPartTransform& transform) {
  const CardPoint c = GetMarkerCentre(CardFrameKind::Clamp(kind));
  DrawImage(image, c.x, c.y, Place(transform, c.x, c.y, CARD_PART_GEMS, 0));
}

void CardFrontStandardRendererBase::DrawCostGem(int32_t, CardPartTransform& transform) {
  const float x = kCostRect.CentreX(), y = kCostRect.CentreY();
  DrawSprite(sheet_.Get(), kCostGemSprite, x, y, Place(transform, x, y, CARD_PART_GEMS, 0));
}

// The image is centred on the plain rectangle; the small nudge of the number is applied in
// RenderCostText only.
void CardFrontStandardRendererBase::DrawCostText(int32_t, const CardImage& cached, CardPartTransform& transform) {
  const float x = kCostRect.CentreX(), y = kCostRect.CentreY();
  DrawSharpenedText(cached, x, y, Place(transform, x, y, CARD_PART_TEXTS, 0));
}

void CardFrontStandardRendererBase::RenderCostText(int32_t, const std::string& text, uint32_t colour,
                                                   CardInlineSprites) {
  // Without its font the text is left out silently. The inline sprites are ignored, so none are
  // passed on.
  if (!costFont_) return;
  costFont_->RenderTextInRect(ToText(kCostRect.Moved(-1, -5)), 0, kCentred, text.c_str(), colour, kLineSpacing, 0,
                              nullptr);
}

// The index half of the code picks the sprite, the count half the slot along the top.
void CardFrontStandardRendererBase::DrawStatBadge(int32_t code, int32_t, CardPartTransform& transform) {
  const CardRect r = BadgeRect(code);
  DrawSprite(sheet_.Get(), StatBadgeSprite(CardCodeIndex(code)), r.CentreX(), r.CentreY(),
             Place(transform, r.CentreX(), r.CentreY(), CARD_PART_GEMS, 0));
}

void CardFrontStandardRendererBase::DrawStatBadgeText(int32_t code, int32_t, const CardImage& cached,
                                                      CardPartTransform& transform) {
  const CardRect r = BadgeRect(code);
  DrawSharpenedText(cached, r.CentreX(), r.CentreY(), Place(transform, r.CentreX(), r.CentreY(), CARD_PART_TEXTS, 0));
}

void CardFrontStandardRendererBase::RenderStatBadgeText(int32_t code, int32_t, const std::string& text,
                                                        uint32_t colour, CardInlineSprites) {
  if (!badgeFont_) return;
  badgeFont_->RenderTextInRectScaled(ToText(BadgeRect(code).Moved(1, -4)), 0, kCentred, text.c_str(),
                                     badgeTextScale_, colour, kLineSpacing, 0, nullptr);
}

void CardFrontStandardRendererBase::DrawCorners(int32_t kind, CardPartTransform& transform) {
  for (int32_t corner = 0; corner < 3; ++corner) {
    const int32_t sprite = CornerSprite(kind, corner);
    // Zero means no piece here, as on basic cards. The corner number goes on to Place, so a
    // transform can tell the three apart; the other parts pass 0.
    if (sprite == 0) continue;
    const CardPoint at = CornerPoint(corner);
    DrawSprite(sheet_.Get(), sprite, at.x, at.y, Place(transform, at.x, at.y, CARD_PART_CORNERS, corner));
  }
}

void CardFrontStandardRendererBase::DrawTitleText(int32_t, const CardImage& cached, CardPartTransform& transform) {
  const CardRect r = GetTitleArea();
  DrawSharpenedText(cached, r.CentreX(), r.CentreY(), Place(transform, r.CentreX(), r.CentreY(), CARD_PART_TEXTS, 0));
}

void CardFrontStandardRendererBase::RenderTitleText(int32_t, const std::string& text, uint32_t colour,
                                                    CardInlineSprites) {
  if (!titleFont_) return;
  const CardRect r = GetTitleArea();
  // Uses 85% of the area, which is 255 of the 300 units on both fronts.
  const float limit = 0.85f * r.Width();
  float scale = 1.0f;
  // Shrinks by 1/64 while at least one character lies beyond the limit and stops at 0.5, after 32
  // steps at most, so a very long title can still run over. The drawing below passes the same
  // scale and -scale, which keeps the measured and the drawn text alike.
  while (scale > 0.5f && titleFont_->CountCharsBeyondWidth(limit, text.c_str(), scale, -scale, 0, nullptr) >= 1)
    scale -= 1.0f / 64.0f;
  titleFont_->RenderCurvedTextScale(r.CentreX(), r.CentreY() + 10.0f * scale, 0, 375.0f, text.c_str(), scale, colour,
                                    -scale, 30.0f);
}

void CardFrontStandardRendererBase::DrawDescriptionText(int32_t kind, const CardImage& cached,
                                                        CardPartTransform& transform) {
  // The identity transform yields the rectangle in card coordinates, so the caller's transform is
  // applied just once, through Place.
  CardPartIdentityTransform identity;
  const CardRect r = GetDescriptionRect(kind, identity);
  DrawSharpenedText(cached, r.CentreX(), r.CentreY(), Place(transform, r.CentreX(), r.CentreY(), CARD_PART_TEXTS, 0));
}

void CardFrontStandardRendererBase::RenderDescriptionText(int32_t kind, const std::string& text, uint32_t colour,
                                                          CardInlineSprites sprites) {
  if (!descriptionFont_) return;
  CardPartIdentityTransform identity;
  const Vyr::TextRect rect = ToText(GetDescriptionRect(kind, identity));
  const float height = rect.bottom - rect.top;
  // Measures at a spacing of 1.2 even for a text that will be drawn at 1.1. The inline sprites go
  // into both measuring and drawing, so that both work on the same text.
  auto measure = [&](float scale) {
    return descriptionFont_->GetTextHeightInRectScaled(rect, 0, kWrappedBlock, text.c_str(), scale, kLineSpacing,
                                                       sprites.count, sprites.sprites);
  };
  float scale = textScale_;
  float spacing = kLineSpacing;
  if (measure(scale) > height) {
    // A text that had to shrink is set closer, even when it fits only at the last step.
    spacing = kShrunkLineSpacing;
    // One step is certain, because the starting scale has just proved too tall. From 1.0 the scale
    // goes 0.96875, 0.9375 and on down to 0.25, where the loop stops even if the text is still too
    // tall.
    do {
      scale -= 1.0f / 32.0f;
    } while (scale > 0.25f && measure(scale) > height);
  }
  // The exact comparison holds because steps of 1/32 are exact in binary: a textScale_ of 1.25 can
  // come down to precisely 1.0 in eight steps. Such a text takes the unscaled call but keeps the
  // closer spacing.
  if (scale != 1.0f)
    descriptionFont_->RenderTextInRectScaled(rect, 0, kWrappedBlock, text.c_str(), scale, colour, spacing,
                                             sprites.count, sprites.sprites);
  else
    descriptionFont_->RenderTextInRect(rect, 0, kWrappedBlock, text.c_str(), colour, spacing, sprites.count,
                                       sprites.sprites);
}

void CardFrontStandardRendererBase::DrawPlaqueText(int32_t, const CardImage& cached, CardPartTransform& transform) {
  const float x = kPlaqueRect.CentreX(), y = kPlaqueRect.CentreY();
  DrawSharpenedText(cached, x, y, Place(transform, x, y, CARD_PART_PLAQUE, 0));
}

// Unlike the other Render methods, this one draws the background sprite along with the text, so
// the plaque has no Draw method of its own.
void CardFrontStandardRendererBase::RenderPlaqueText(int32_t kind, const std::string& text, uint32_t colour,
                                                     CardInlineSprites) {
  if (!plaqueFont_ || !largePlaqueFont_) return;
  Vyr::Font* font = largeText_ ? largePlaqueFont_.Get() : plaqueFont_.Get();
  Vyr::TextRect measured;
  // Measured in the font that will be used, because the width chooses among the three plaque
  // lengths. The sprite must be drawn before the text to lie beneath it.
  font->GetTextRect(measured, 0, 0, text.c_str(), 0, 0, nullptr);
  const float width = measured.right - measured.left;
  CardPartPlacement tint;
  // The text colour tints the plaque as well.
  tint.multiplyColour = colour;
  const float x = kPlaqueRect.CentreX() - 5;
  if (largeText_)
    DrawSprite(sheet_.Get(), PlaqueSprite(kind, width), x, kPlaqueRect.CentreY() - 7, tint, 1.05f, 1.25f);
  else
    DrawSprite(sheet_.Get(), PlaqueSprite(kind, width), x, kPlaqueRect.CentreY() - 5, tint);
  font->RenderTextInRect(ToText(kPlaqueRect), 0, kCentred, text.c_str(), colour, kLineSpacing, 0, nullptr);
}

// The two front sizes.

int32_t CardFrontStandardRendererNormal::GetFrameSprite(int32_t kind) {
  // The first three steps of a group share a frame, while the third rarity and the summoned card
  // have their own: kinds 5 to 7 give 18, kind 8 gives 19 and kind 9 gives 61.
  static constexpr int32_t kByKind[17] = {20, 20, 20, 21, 71, 18, 18, 18, 19, 61, 22, 22, 22, 23, 77, 66, 24};
  return kByKind[CardFrameKind::Clamp(kind)];
}

CardPoint CardFrontStandardRendererNormal::GetIconCentre(int32_t, int32_t index, int32_t count) {
  // The row is anchored at its last icon, x = 112, and grows to the left by 46. Three icons stand
  // at 20, 66 and 112.
  return {112.0f - static_cast<float>(count - index - 1) * 46.0f, 19.0f};
}

CardPoint CardFrontStandardRendererNormal::GetRarityGemCentre(int32_t kind) {
  static constexpr float kByGroup[3] = {68, 64, 80};
  const int32_t group = Group(CardFrameKind::Clamp(kind));
  return {0, group >= 0 ? kByGroup[group] : 62.0f};
}

CardPoint CardFrontStandardRendererNormal::GetDescriptionSpanY(int32_t kind) {
  static const CardPoint kByGroup[3] = {{86, 224}, {90, 226}, {96, 224}};
  const int32_t group = Group(CardFrameKind::Clamp(kind));
  return group >= 0 ? kByGroup[group] : CardPoint{90, 224};
}

int32_t CardFrontStandardRendererLarge::GetFrameSprite(int32_t kind) {
  // Status and other cards use the same frames as on the normal front, 66 and 24.
  static constexpr int32_t kByKind[17] = {116, 116, 116, 117, 121, 114, 114, 114, 115,
                                          120, 118, 118, 118, 119, 122, 66,  24};
  return kByKind[CardFrameKind::Clamp(kind)];
}

CardPoint CardFrontStandardRendererLarge::GetArtCentre(int32_t kind) {
  const int32_t group = Group(CardFrameKind::Clamp(kind));
  if (group < 0) return {2, -70};
  // After the shift of 20 for non-attack cards, attack art stands at -94, influence and skill at
  // -90, and status and other cards at -50.
  return {0, group == 0 ? -94.0f : -110.0f};
}

CardPoint CardFrontStandardRendererLarge::GetIconCentre(int32_t kind, int32_t index, int32_t count) {
  const bool skill = Group(CardFrameKind::Clamp(kind)) == 2;
  return {112.0f - static_cast<float>(count - index - 1) * 46.0f, skill ? -63.0f : -53.0f};
}

CardPoint CardFrontStandardRendererLarge::GetRarityGemCentre(int32_t kind) {
  static constexpr float kByGroup[3] = {-8, -12, -8};
  const int32_t group = Group(CardFrameKind::Clamp(kind));
  return {0, group >= 0 ? kByGroup[group] : 0.0f};
}

CardPoint CardFrontStandardRendererLarge::GetDescriptionSpanY(int32_t kind) {
  static const CardPoint kByGroup[3] = {{-10, 240}, {-6, 240}, {-4, 240}};
  const int32_t group = Group(CardFrameKind::Clamp(kind));
  // Status and other cards keep the normal front's top of 90, as they keep its frames; only the
  // bottom moves, from 224 to 240.
  return group >= 0 ? kByGroup[group] : CardPoint{90, 240};
}

// The back.

void CardBackStandardRenderer::DrawFrame(int32_t, CardPartTransform& transform) {
  DrawSprite(sheet_.Get(), kBackSprite, 0, 0, Place(transform, 0, 0, CARD_PART_FRAME, 0));
}
