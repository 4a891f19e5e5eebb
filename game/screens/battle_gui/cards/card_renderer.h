#pragma once
// How a card face is drawn: the values a renderer draws (images, placements), the transform that
// places each part of the card, and the renderer interface. Card space has its origin at the card's
// centre with y growing downwards.
#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/geometry.h"

namespace Vyr {
class DynamicRenderCache;
class EffectInstObj;
class Texture;
struct SpriteInfo;
}  // namespace Vyr

using CardPoint = Vyr::Point2D<float>;

// {left, top, right, bottom} in card space.
struct CardRect {
  float left = 0, top = 0, right = 0, bottom = 0;
  float CentreX() const { return (left + right) * 0.5f; }
  float CentreY() const { return (top + bottom) * 0.5f; }
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  CardRect Moved(float dx, float dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  bool operator==(const CardRect&) const = default;
};

// Where and how one element of a card is drawn, relative to its place on a neutral card.
struct CardPartPlacement {
  float offsetX = 0, offsetY = 0;
  float scaleX = 1.0f, scaleY = 1.0f;
  float rotation = 0;
  uint32_t addColour = 0xFF000000u;
  uint32_t multiplyColour = 0xFFFFFFFFu;
  float reserved = 1.0f;  // transforms leave it alone
};

// Card parts a transform can tell apart.
enum CardPart : int32_t {
  CARD_PART_ART = 2,          // art and icons
  CARD_PART_FRAME = 3,        // the whole card
  CARD_PART_GEMS = 4,         // cost gem, marker, stat badges, description area
  CARD_PART_CORNERS = 5,      // index: the corner
  CARD_PART_TITLE_BANNER = 6,
  CARD_PART_TEXTS = 7,        // cost, badges, title and description texts when drawn
  CARD_PART_PLAQUE = 8,
  CARD_PART_RARITY_GEM = 9,
};

class CardPartTransform {
 public:
  virtual ~CardPartTransform() = default;
  // Changes the placement of the element centred at (x, y) of `part`.
  virtual void Apply(float x, float y, int32_t part, int32_t index, CardPartPlacement& placement) = 0;
};

class CardPartIdentityTransform : public CardPartTransform {
 public:
  void Apply(float, float, int32_t, int32_t, CardPartPlacement&) override {}
};

// A sprite of a texture the texture manager owns (not counted here).
struct CardSpriteImage {
  Vyr::Texture* texture = nullptr;
  int32_t spriteId = 0;
  float scaleX = 1.0f, scaleY = 1.0f;
  float offsetX = 0, offsetY = 0;
};
// A particle effect instance, drawn with the time it accumulated since its last draw.
struct CardEffectImage {
  Vyr::EffectInstObj* instance = nullptr;
  float scaleX = 1.0f, scaleY = 1.0f;
};
// A text rendered once into a render cache entry at its card-space rectangle.
struct CardCachedImage {
  Vyr::DynamicRenderCache* cache = nullptr;
  int32_t slot = 0;
  float scaleX = 1.0f, scaleY = 1.0f;
};
using CardImage = std::variant<CardSpriteImage, CardEffectImage, CardCachedImage>;

// The sprite table that "\s" escapes of a text refer to.
struct CardInlineSprites {
  const Vyr::SpriteInfo* sprites = nullptr;
  uint32_t count = 0;
};

// Frame kinds: the card's look from its type and rarity.
namespace CardFrameKind {
constexpr int32_t kAttack = 0, kInfluence = 5, kSkill = 10, kStatus = 15, kOther = 16;
// A kind outside 0-16 (content gone wrong) is drawn as "any other type".
inline int32_t Clamp(int32_t kind) { return kind >= 0 && kind <= kOther ? kind : kOther; }
}  // namespace CardFrameKind

// A position code: the element's index in the low byte, the count of shown elements (or a stat
// badge's ordinal) in the next.
inline int32_t CardCodeIndex(int32_t code) { return code & 0xFF; }
inline int32_t CardCodeCount(int32_t code) { return (code >> 8) & 0xFF; }
inline int32_t MakeCardCode(int32_t index, int32_t count) { return (index & 0xFF) | ((count & 0xFF) << 8); }

// Draws one face of a card. Renderers hold no per-card state: one serves every card of its style.
class CardRenderer {
 public:
  virtual ~CardRenderer() = default;

  virtual void DrawArt(int32_t kind, const CardImage& image, CardPartTransform& transform) = 0;
  virtual void DrawIcon(int32_t kind, Vyr::Texture* texture, int32_t spriteId, int32_t code,
                        CardPartTransform& transform) = 0;
  virtual void DrawFrame(int32_t kind, CardPartTransform& transform) = 0;
  virtual void DrawRarityGem(int32_t kind, const CardImage& image, CardPartTransform& transform) = 0;
  virtual void DrawTitleBanner(int32_t kind, CardPartTransform& transform) = 0;
  virtual void DrawMarker(int32_t kind, const CardImage& image, CardPartTransform& transform) = 0;
  virtual void DrawCostGem(int32_t kind, CardPartTransform& transform) = 0;
  virtual void DrawCostText(int32_t kind, const CardImage& cached, CardPartTransform& transform) = 0;
  virtual void RenderCostText(int32_t kind, const std::string& text, uint32_t colour, CardInlineSprites sprites) = 0;
  virtual void DrawStatBadge(int32_t code, int32_t kind, CardPartTransform& transform) = 0;
  virtual void DrawStatBadgeText(int32_t code, int32_t kind, const CardImage& cached,
                                 CardPartTransform& transform) = 0;
  virtual void RenderStatBadgeText(int32_t code, int32_t kind, const std::string& text, uint32_t colour,
                                   CardInlineSprites sprites) = 0;
  virtual void DrawCorners(int32_t kind, CardPartTransform& transform) = 0;
  virtual void DrawTitleText(int32_t kind, const CardImage& cached, CardPartTransform& transform) = 0;
  virtual void RenderTitleText(int32_t kind, const std::string& text, uint32_t colour, CardInlineSprites sprites) = 0;
  virtual void DrawDescriptionText(int32_t kind, const CardImage& cached, CardPartTransform& transform) = 0;
  virtual void RenderDescriptionText(int32_t kind, const std::string& text, uint32_t colour,
                                     CardInlineSprites sprites) = 0;
  virtual void DrawPlaqueText(int32_t kind, const CardImage& cached, CardPartTransform& transform) = 0;
  virtual void RenderPlaqueText(int32_t kind, const std::string& text, uint32_t colour, CardInlineSprites sprites) = 0;

  virtual CardPoint GetCardSize() = 0;
  virtual CardPoint GetArtPosition(int32_t kind, CardPartTransform& transform) = 0;
  virtual CardPoint GetIconPosition(int32_t index, int32_t count, int32_t kind, CardPartTransform& transform) = 0;
  virtual CardPoint GetRarityGemPosition(int32_t kind, CardPartTransform& transform) = 0;
  virtual CardPoint GetMarkerPosition(int32_t kind, CardPartTransform& transform) = 0;
  virtual CardRect GetCostRect(int32_t kind, CardPartTransform& transform) = 0;
  virtual CardRect GetStatBadgeRect(int32_t code, int32_t kind, CardPartTransform& transform) = 0;
  virtual CardRect GetTitleRect(int32_t kind, CardPartTransform& transform) = 0;
  virtual CardRect GetDescriptionRect(int32_t kind, CardPartTransform& transform) = 0;
  virtual CardRect GetPlaqueRect(int32_t kind, CardPartTransform& transform) = 0;
  virtual float GetTextScale() = 0;
  virtual void SetTextScale(float scale) = 0;
  virtual bool IsLargeText() = 0;
  virtual void SetLargeText(bool large) = 0;
};

// The drawing every renderer shares.
namespace CardDrawing {

// The placement of `part` at (x, y): the neutral placement changed by the transform.
CardPartPlacement Place(CardPartTransform& transform, float x, float y, int32_t part, int32_t index);
// A point query: the centre moved by the placement of `part` there.
CardPoint PlacePoint(CardPartTransform& transform, CardPoint centre, int32_t part);
// A rectangle query: scaled about its centre and moved by the placement at its centre; the
// placement's rotation leaves the rectangle as it is.
CardRect PlaceRect(CardPartTransform& transform, const CardRect& rect, int32_t part);
// Whether the add colour has red, green or blue: such a placement needs an additive pass.
inline bool HasAddColour(uint32_t addColour) { return (addColour & 0x00FFFFFFu) != 0; }

// A sprite at (x, y) with the placement's offset, rotation, scale and colours; a texture without
// that sprite in its table draws nothing.
void DrawSprite(Vyr::Texture* texture, int32_t spriteId, float x, float y, const CardPartPlacement& placement,
                float scaleX = 1.0f, float scaleY = 1.0f);
// An image centred at (x, y) with the placement; a null texture, instance or cache draws nothing.
void DrawImage(const CardImage& image, float x, float y, const CardPartPlacement& placement);
// A cached text image drawn sharpened: depth bias and anisotropic filtering (level 2, none on a device
// that applies none) for its duration.
void DrawSharpenedText(const CardImage& image, float x, float y, const CardPartPlacement& placement);

}  // namespace CardDrawing
