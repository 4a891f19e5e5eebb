/*
 * Declares a card renderer in layers. The base class loads the shared sheet and fonts, answers
 * position queries from a geometry hook or a fixed rectangle, and sends the result through the
 * caller's transform. The front class adds the drawing, written once against those hooks, and two
 * small subclasses supply the numbers for each size. The text settings are only stored by their
 * setters and read when a text is rendered, so they must be set before the Render call they are
 * meant for.
 */
#pragma once
// The real card: frames, gems, badges, corners and banner from the card sheet, and the five card
// fonts. The normal and large fronts differ only in their geometry hooks; the back draws its sprite.
#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_renderer.h"

namespace Vyr {
// Forward declarations are enough for the reference members, as long as the destructor stays
// defined in the source file.
class Font;
class Texture;
}  // namespace Vyr

class CardStandardRendererBase : public CardRenderer {
 public:
  // The sprite numbers in these classes refer to this texture. Art, icons, rarity gems and markers
  // come from the caller as images instead.
  static constexpr const char* kSheet = "textures\\dsk_cards.tex";
  static constexpr const char* kTitleFont = "fonts\\card_title.vyr";
  static constexpr const char* kCostFont = "fonts\\card_cost.vyr";
  static constexpr const char* kDescriptionFont = "fonts\\card_description.vyr";
  static constexpr const char* kPlaqueFont = "fonts\\fontin14pt.vyr";
  static constexpr const char* kLargePlaqueFont = "fonts\\fontin18pt.vyr";
  // Half of each, 173 and 256, gives the card's edges around the centre origin, and CornerPoint
  // repeats those numbers. A new size would have to be carried over there by hand.
  static constexpr float kCardWidth = 346.0f, kCardHeight = 512.0f;

  CardStandardRendererBase();
  ~CardStandardRendererBase() override;

  CardPoint GetCardSize() override { return {kCardWidth, kCardHeight}; }
  CardPoint GetArtPosition(int32_t kind, CardPartTransform& transform) override;
  CardPoint GetIconPosition(int32_t index, int32_t count, int32_t kind, CardPartTransform& transform) override;
  CardPoint GetRarityGemPosition(int32_t kind, CardPartTransform& transform) override;
  CardPoint GetMarkerPosition(int32_t kind, CardPartTransform& transform) override;
  CardRect GetCostRect(int32_t kind, CardPartTransform& transform) override;
  // The slot comes from the count half of the code; the kind has no influence.
  CardRect GetStatBadgeRect(int32_t code, int32_t kind, CardPartTransform& transform) override;
  CardRect GetTitleRect(int32_t kind, CardPartTransform& transform) override;
  CardRect GetDescriptionRect(int32_t kind, CardPartTransform& transform) override;
  CardRect GetPlaqueRect(int32_t kind, CardPartTransform& transform) override;
  float GetTextScale() override { return textScale_; }
  // Only descriptions use this scale. It is where RenderDescriptionText starts, and a text too
  // tall for its area is still shrunk from it.
  void SetTextScale(float scale) override { textScale_ = scale; }
  bool IsLargeText() override { return largeText_; }
  // Picks the larger plaque font and enlarges the plaque sprite behind it; the other texts stay as
  // they are.
  void SetLargeText(bool large) override { largeText_ = large; }

  // The geometry hooks.
  virtual int32_t GetFrameSprite(int32_t kind) = 0;
  // Centres the banner as well as the text, and its width sets when a title starts to shrink.
  virtual CardRect GetTitleArea() = 0;
  virtual float GetTitleBannerScale() = 0;
  // The centre before the fronts add 20 for non-attack cards, so an implementation must leave that
  // shift out.
  virtual CardPoint GetArtCentre(int32_t kind) = 0;
  // The index counts from 0 and should be below count, or the icon lands to the right of the row's
  // anchor.
  virtual CardPoint GetIconCentre(int32_t kind, int32_t index, int32_t count) = 0;
  virtual CardPoint GetRarityGemCentre(int32_t kind) = 0;
  virtual CardPoint GetMarkerCentre(int32_t kind) = 0;
  // A pair of bounds rather than a position; GetDescriptionRect joins it with the vertical span
  // into one rectangle.
  virtual CardPoint GetDescriptionSpanX(int32_t kind) = 0;  // left, right
  virtual CardPoint GetDescriptionSpanY(int32_t kind) = 0;  // top, bottom

  // Lends the pointer; the renderer keeps its own reference to the texture.
  Vyr::Texture* GetSheet() const { return sheet_.Get(); }

 protected:
  Vyr::StrongRef<Vyr::Texture> sheet_;
  // The Render methods test the fonts they need and draw nothing when one is absent.
  Vyr::StrongRef<Vyr::Font> titleFont_;
  Vyr::StrongRef<Vyr::Font> costFont_;
  Vyr::StrongRef<Vyr::Font> badgeFont_;
  // Applies to stat badge numbers only and is independent of textScale_.
  float badgeTextScale_ = 0.75f;
  Vyr::StrongRef<Vyr::Font> descriptionFont_;
  Vyr::StrongRef<Vyr::Font> plaqueFont_;
  Vyr::StrongRef<Vyr::Font> largePlaqueFont_;
  float textScale_ = 1.0f;
  bool largeText_ = false;
};

// Draw methods place an image or a sheet sprite through a transform, while Render methods write
// the text itself in untransformed card coordinates. Keeping the two apart lets a text be rendered
// once and then drawn under changing transforms.
class CardFrontStandardRendererBase : public CardStandardRendererBase {
 public:
  // Art sits 20 lower on every card that is not an attack.
  CardPoint GetArtPosition(int32_t kind, CardPartTransform& transform) override;

  void DrawArt(int32_t kind, const CardImage& image, CardPartTransform& transform) override;
  void DrawIcon(int32_t kind, Vyr::Texture* texture, int32_t spriteId, int32_t code,
                CardPartTransform& transform) override;
  void DrawFrame(int32_t kind, CardPartTransform& transform) override;
  void DrawRarityGem(int32_t kind, const CardImage& image, CardPartTransform& transform) override;
  void DrawTitleBanner(int32_t kind, CardPartTransform& transform) override;
  void DrawMarker(int32_t kind, const CardImage& image, CardPartTransform& transform) override;
  void DrawCostGem(int32_t kind, CardPartTransform& transform) override;
  void DrawCostText(int32_t kind, const CardImage& cached, CardPartTransform& transform) override;
  void RenderCostText(int32_t kind, const std::string& text, uint32_t colour, CardInlineSprites sprites) override;
  void DrawStatBadge(int32_t code, int32_t kind, CardPartTransform& transform) override;
  void DrawStatBadgeText(int32_t code, int32_t kind, const CardImage& cached, CardPartTransform& transform) override;
  void RenderStatBadgeText(int32_t code, int32_t kind, const std::string& text, uint32_t colour,
                           CardInlineSprites sprites) override;
  void DrawCorners(int32_t kind, CardPartTransform& transform) override;
  void DrawTitleText(int32_t kind, const CardImage& cached, CardPartTransform& transform) override;
  void RenderTitleText(int32_t kind, const std::string& text, uint32_t colour, CardInlineSprites sprites) override;
  void DrawDescriptionText(int32_t kind, const CardImage& cached, CardPartTransform& transform) override;
  void RenderDescriptionText(int32_t kind, const std::string& text, uint32_t colour,
                             CardInlineSprites sprites) override;
  void DrawPlaqueText(int32_t kind, const CardImage& cached, CardPartTransform& transform) override;
  void RenderPlaqueText(int32_t kind, const std::string& text, uint32_t colour, CardInlineSprites sprites) override;

  // The sheet's sprites by kind (0: none).
  static int32_t TitleBannerSprite(int32_t kind);
  // Takes a badge from 0 to 3; any other number gives 0.
  static int32_t StatBadgeSprite(int32_t badge);
  // Corners 0 to 2 run clockwise from the top right. Basic and other cards get 0 for each of them,
  // which DrawCorners skips.
  static int32_t CornerSprite(int32_t kind, int32_t corner);
  // The width must be measured in the font the plaque text will use, as RenderPlaqueText does.
  static int32_t PlaqueSprite(int32_t kind, float textWidth);
  static CardPoint CornerPoint(int32_t corner);
  static constexpr int32_t kCostGemSprite = 8;
};

class CardFrontStandardRendererNormal : public CardFrontStandardRendererBase {
 public:
  int32_t GetFrameSprite(int32_t kind) override;
  CardRect GetTitleArea() override { return {-150, -240, 150, -160}; }
  float GetTitleBannerScale() override { return 1.0f; }
  CardPoint GetArtCentre(int32_t) override { return {0, -70}; }
  CardPoint GetIconCentre(int32_t kind, int32_t index, int32_t count) override;
  CardPoint GetRarityGemCentre(int32_t kind) override;
  CardPoint GetMarkerCentre(int32_t) override { return {90, -260}; }
  CardPoint GetDescriptionSpanX(int32_t) override { return {-134, 142}; }
  CardPoint GetDescriptionSpanY(int32_t kind) override;
};

// Gives the description far more room: on an attack card it runs from -10 to 240, 250 units
// against 138 on the normal front. Art, icons and rarity gem move up to make way.
class CardFrontStandardRendererLarge : public CardFrontStandardRendererBase {
 public:
  int32_t GetFrameSprite(int32_t kind) override;
  CardRect GetTitleArea() override { return {-150, -250, 150, -170}; }
  // The banner is scaled down here, and the title area lies 10 units higher than on the normal
  // front.
  float GetTitleBannerScale() override { return 0.8f; }
  CardPoint GetArtCentre(int32_t kind) override;
  CardPoint GetIconCentre(int32_t kind, int32_t index, int32_t count) override;
  CardPoint GetRarityGemCentre(int32_t kind) override;
  CardPoint GetMarkerCentre(int32_t) override { return {90, -260}; }
  CardPoint GetDescriptionSpanX(int32_t) override { return {-150, 156}; }
  CardPoint GetDescriptionSpanY(int32_t kind) override;
};

// The back: its sprite over the whole card, nothing else.
class CardBackStandardRenderer : public CardStandardRendererBase {
 public:
  static constexpr int32_t kBackSprite = 72;

  // The empty bodies let a caller run the same sequence of calls on a back as on a front, with
  // only DrawFrame leaving a mark.
  void DrawArt(int32_t, const CardImage&, CardPartTransform&) override {}
  void DrawIcon(int32_t, Vyr::Texture*, int32_t, int32_t, CardPartTransform&) override {}
  void DrawFrame(int32_t kind, CardPartTransform& transform) override;
  void DrawRarityGem(int32_t, const CardImage&, CardPartTransform&) override {}
  void DrawTitleBanner(int32_t, CardPartTransform&) override {}
  void DrawMarker(int32_t, const CardImage&, CardPartTransform&) override {}
  void DrawCostGem(int32_t, CardPartTransform&) override {}
  void DrawCostText(int32_t, const CardImage&, CardPartTransform&) override {}
  void RenderCostText(int32_t, const std::string&, uint32_t, CardInlineSprites) override {}
  void DrawStatBadge(int32_t, int32_t, CardPartTransform&) override {}
  void DrawStatBadgeText(int32_t, int32_t, const CardImage&, CardPartTransform&) override {}
  void RenderStatBadgeText(int32_t, int32_t, const std::string&, uint32_t, CardInlineSprites) override {}
  void DrawCorners(int32_t, CardPartTransform&) override {}
  void DrawTitleText(int32_t, const CardImage&, CardPartTransform&) override {}
  void RenderTitleText(int32_t, const std::string&, uint32_t, CardInlineSprites) override {}
  void DrawDescriptionText(int32_t, const CardImage&, CardPartTransform&) override {}
  void RenderDescriptionText(int32_t, const std::string&, uint32_t, CardInlineSprites) override {}
  void DrawPlaqueText(int32_t, const CardImage&, CardPartTransform&) override {}
  void RenderPlaqueText(int32_t, const std::string&, uint32_t, CardInlineSprites) override {}

  // The hooks are pure in the base, so they need bodies for this class to be created. DrawFrame
  // uses kBackSprite and does not ask this one.
  int32_t GetFrameSprite(int32_t) override { return 0; }
  // With empty areas the title and description rectangles shrink to nothing, while the cost, badge
  // and plaque rectangles still come from the fixed numbers of the base.
  CardRect GetTitleArea() override { return {}; }
  float GetTitleBannerScale() override { return 0; }
  CardPoint GetArtCentre(int32_t) override { return {}; }
  CardPoint GetIconCentre(int32_t, int32_t, int32_t) override { return {}; }
  CardPoint GetRarityGemCentre(int32_t) override { return {}; }
  CardPoint GetMarkerCentre(int32_t) override { return {}; }
  CardPoint GetDescriptionSpanX(int32_t) override { return {}; }
  CardPoint GetDescriptionSpanY(int32_t) override { return {}; }
};
