#pragma once
// Small widget steps the hero creation frames share.
#include <cstdint>

#include "engine/gui/sprite_widget.h"
#include "engine/gui/text_widget.h"

namespace DskCharacterWidgets {

// The text or sprite widget's colour with this alpha; other widgets have no colour to change.
inline void SetAlpha(Vyr::Object* object, uint8_t alpha) {
  auto apply = [alpha](auto* widget) {
    widget->SetColor(Vyr::Color((widget->GetColor().argb & 0x00FFFFFFu) | (uint32_t(alpha) << 24)));
  };
  if (auto* text = Vyr::Cast<Vyr::GUITextWidget>(object))
    apply(text);
  else if (auto* sprite = Vyr::Cast<Vyr::GUISpriteWidget>(object))
    apply(sprite);
}

}  // namespace DskCharacterWidgets
