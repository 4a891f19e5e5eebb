/*
 * Makes card renderers on demand and keeps one per style for all who ask. A size change stores the
 * new settings and pushes text scale and large-text flag to the renderers already made, while
 * GetRenderer gives the stored values to those made later, so both agree.
 */
#include "game/screens/battle_gui/cards/card_renderer_provider.h"

#include "game/screens/battle_gui/cards/card_proto_renderers.h"
#include "game/screens/battle_gui/cards/card_standard_renderers.h"
#include "game/screens/battle_gui/cards/card_widget.h"

CardRendererProvider::~CardRendererProvider() { renderers_.clear(); }

std::shared_ptr<CardRenderer> CardRendererProvider::GetRenderer(int32_t style) {
  // A reference into the map, where a new style starts as null: assigning it below also stores the
  // renderer.
  std::shared_ptr<CardRenderer>& renderer = renderers_[style];
  if (renderer) return renderer;
  switch (style) {
    case kProtoBackStyle:
      renderer = std::make_shared<CardBackProtoRenderer>();
      break;
    case kProtoFrontStyle:
      renderer = std::make_shared<CardFrontProtoRenderer>();
      break;
    case kBackStyle:
      renderer = std::make_shared<CardBackStandardRenderer>();
      break;
    case kLargeFrontStyle:
      renderer = std::make_shared<CardFrontStandardRendererLarge>();
      break;
    default:
      renderer = std::make_shared<CardFrontStandardRendererNormal>();
      break;
  }
  renderer->SetTextScale(textScale_);
  renderer->SetLargeText(largeText_);
  return renderer;
}

void CardRendererProvider::ApplyCardUiSize(uint8_t size, float textScale, bool refreshWidgets) {
  largeText_ = size == 2;
  frontStyle_ = largeText_ ? kLargeFrontStyle : kNormalFrontStyle;
  textScale_ = textScale;
  for (auto& [style, renderer] : renderers_) {
    renderer->SetTextScale(textScale_);
    renderer->SetLargeText(largeText_);
  }
  // Comes last, so a front renderer first made here starts with the new settings.
  if (refreshWidgets) ReskinCardWidgets(GetRenderer(frontStyle_));
}
