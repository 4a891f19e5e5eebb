#pragma once
// Small widget steps the hero creation frames share.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"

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

// The gamepad's step through a list with one selected item: the selection moves `step` places on or
// back, clamped to the first and the last item; nothing moves without a selection.
template <class Item, class IsSelected, class Select>
void MoveSelection(const std::vector<Item*>& items, int step, IsSelected isSelected, Select select) {
  auto at = std::find_if(items.begin(), items.end(), isSelected);
  if (at == items.end()) return;
  const long last = static_cast<long>(items.size()) - 1;
  const long to = std::clamp<long>(static_cast<long>(at - items.begin()) + step, 0, last);
  select(*at, false);
  select(items[static_cast<size_t>(to)], true);
}

}  // namespace DskCharacterWidgets
