#pragma once
// The shared card renderers: one renderer per style, made on first request, with the front style,
// text scale and large-text flag that the card interface size chooses.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/singleton.h"

class CardRenderer;

class CardRendererProvider : public Vyr::SingletonEx<CardRendererProvider> {
 public:
  // Styles: 0 prototype back, 1 prototype front, 2 back, 3 normal front, 4 large front; any other
  // style is a normal front kept under its own id.
  static constexpr int32_t kProtoBackStyle = 0, kProtoFrontStyle = 1, kBackStyle = 2, kNormalFrontStyle = 3,
                           kLargeFrontStyle = 4;

  CardRendererProvider() = default;
  ~CardRendererProvider();

  // The renderer of the style, made now when it is the first request for it; it starts with the
  // provider's text scale and large-text flag.
  std::shared_ptr<CardRenderer> GetRenderer(int32_t style);

  // Card interface size 2 is the large cards: front style 4 and large text; every other size is
  // style 3. The text scale and flag reach every renderer made so far; with `refreshWidgets` every
  // live card widget takes the front renderer of the new style.
  void ApplyCardUiSize(uint8_t size, float textScale, bool refreshWidgets = false);

  int32_t GetFrontStyle() const { return frontStyle_; }
  float GetTextScale() const { return textScale_; }
  bool IsLargeText() const { return largeText_; }

 private:
  std::map<int32_t, std::shared_ptr<CardRenderer>> renderers_;
  int32_t frontStyle_ = kNormalFrontStyle;
  float textScale_ = 1.0f;
  bool largeText_ = false;
};
