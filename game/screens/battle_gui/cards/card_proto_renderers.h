#pragma once
// The placeholder card: flat shapes in the kind's colour and debug-font text, needing no art.
#include "game/screens/battle_gui/cards/card_renderer.h"

class CardProtoRendererBase : public CardRenderer {
 public:
  static constexpr const char* kFont = "debugfont.vyr";
  static constexpr float kCardWidth = 480.0f, kCardHeight = 640.0f;
  static constexpr float kTextScale = 1.5f;

  CardPoint GetCardSize() override { return {kCardWidth, kCardHeight}; }
  CardPoint GetArtPosition(int32_t kind, CardPartTransform& transform) override;
  CardPoint GetIconPosition(int32_t index, int32_t count, int32_t kind, CardPartTransform& transform) override;
  CardPoint GetRarityGemPosition(int32_t kind, CardPartTransform& transform) override;
  CardPoint GetMarkerPosition(int32_t kind, CardPartTransform& transform) override;
  CardRect GetCostRect(int32_t kind, CardPartTransform& transform) override;
  CardRect GetStatBadgeRect(int32_t code, int32_t kind, CardPartTransform& transform) override;
  CardRect GetTitleRect(int32_t kind, CardPartTransform& transform) override;
  CardRect GetDescriptionRect(int32_t kind, CardPartTransform& transform) override;
  CardRect GetPlaqueRect(int32_t kind, CardPartTransform& transform) override;
  float GetTextScale() override { return kTextScale; }
  void SetTextScale(float) override {}
  bool IsLargeText() override { return false; }
  void SetLargeText(bool) override {}

  // Each corner a triangle over the outer half of an 80 x 80 square, a quarter turn per corner.
  void DrawCorners(int32_t kind, CardPartTransform& transform) override;

 protected:
  virtual int32_t CornerCount() const = 0;
  virtual uint32_t CornerColour() const = 0;
};

class CardFrontProtoRenderer : public CardProtoRendererBase {
 public:
  static uint32_t FrameColour(int32_t kind);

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
  void DrawTitleText(int32_t kind, const CardImage& cached, CardPartTransform& transform) override;
  void RenderTitleText(int32_t kind, const std::string& text, uint32_t colour, CardInlineSprites sprites) override;
  void DrawDescriptionText(int32_t kind, const CardImage& cached, CardPartTransform& transform) override;
  void RenderDescriptionText(int32_t kind, const std::string& text, uint32_t colour,
                             CardInlineSprites sprites) override;
  void DrawPlaqueText(int32_t, const CardImage&, CardPartTransform&) override {}
  void RenderPlaqueText(int32_t, const std::string&, uint32_t, CardInlineSprites) override {}

 protected:
  int32_t CornerCount() const override { return 3; }
  uint32_t CornerColour() const override { return 0xFF404040u; }
};

class CardBackProtoRenderer : public CardProtoRendererBase {
 public:
  static uint32_t BackColour(int32_t kind);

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
  void DrawTitleText(int32_t, const CardImage&, CardPartTransform&) override {}
  void RenderTitleText(int32_t, const std::string&, uint32_t, CardInlineSprites) override {}
  void DrawDescriptionText(int32_t, const CardImage&, CardPartTransform&) override {}
  void RenderDescriptionText(int32_t, const std::string&, uint32_t, CardInlineSprites) override {}
  void DrawPlaqueText(int32_t, const CardImage&, CardPartTransform&) override {}
  void RenderPlaqueText(int32_t, const std::string&, uint32_t, CardInlineSprites) override {}

 protected:
  int32_t CornerCount() const override { return 4; }
  uint32_t CornerColour() const override { return 0xFF222222u; }
};
