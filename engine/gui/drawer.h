#pragma once
// What the drawers and the widgets they draw share: tooltip margins, text options, the notify codes,
// the field text style and the text drawing helpers.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/gui/gui_widget.h"
#include "engine/gui/utf8_text.h"
#include "engine/gui/widget.h"

namespace Vyr {

class Font;
struct SpriteInfo;

// Default margins of tooltip parts, one record per style: left, right, top, bottom.
struct GUIMetrics {
  struct Record {
    int32_t left = 20, right = 20, top = 20, bottom = 20;
  };
  static constexpr int kCount = 7;
  Record records[kCount];
};

// How a text widget's text is drawn (filled by the text widget, read by RenderWidgetText).
struct GUITextOptions {
  uint32_t flags = 0;
  float lineSpacing = 1.0f;
  float fontScale = 1.0f;
  // The colour's alpha as a number 0-255.
  float alpha = 1.0f;
  uint32_t colour = 0xFFFFFFFFu;
  float shadowX = 0, shadowY = 0;
  float shadowAlpha = 1.0f;
  float progress = 1.0f;
  uint32_t progressChars = 3;
  // The widget's text-icon table, handed to the font for inline icons.
  uint32_t iconCount = 0;
  const SpriteInfo* icons = nullptr;
};

// Codes of IGUIDrawer::NotifyWidget.
enum GUINotifyCode : int {
  NOTIFY_HOVER = 0,
  NOTIFY_PRESSED = 1,
  NOTIFY_PRESSED_INACTIVE = 2,
  NOTIFY_RELEASED = 3,
  NOTIFY_FRAME_OPENED = 4,
  NOTIFY_FRAME_APPEARING = 5,
  NOTIFY_FRAME_CLOSED = 6,
  NOTIFY_FRAME_DISAPPEARING = 7,
  NOTIFY_FRAME_SWAP_STARTED = 8,
  NOTIFY_FRAME_SWAP_FINISHED = 9,
  NOTIFY_CHECK_FLIPPED = 10,
  NOTIFY_TEXT_CHANGED = 11,
  NOTIFY_TEXT_REFUSED = 12,
  NOTIFY_ENTER = 13,
  NOTIFY_FOCUS_GAINED = 14,
  NOTIFY_FOCUS_LOST = 15,
  NOTIFY_LIST_EVENT = 16,
};

// Holds 1 while the large-interface text setting is on; widget tooltips read it.
extern std::optional<int32_t> GUILargeTextVariant;

// What sets the single-line field layouts apart. Both draw the text from 5 pixels inside the left
// edge, show the end of a text wider than the area and keep the caret in view.
struct GUIFieldTextStyle {
  // The caret line's distance from the field's top and bottom.
  float caretInset = 4;
  // On: an overflowing text switches clipping on and the clip rectangle and switch are put back
  // after. Off: only the rectangle is set, and put back when one was set in screen space, else
  // cleared.
  bool switchesClipping = true;
};

// Draws a field's text and caret; returns the text's rectangle.
GUIRect DrawFieldText(const GUIRect& rect, Font* font, const std::string& text, int cursorOffset, bool enabled,
                      bool focused, float appear, const GUIFieldTextStyle& style);

// Draws a widget's text with its options: shadow first, then the text, through the font operation
// that the scale and the reveal progress select.
void RenderWidgetText(const std::string& text, Font* font, const GUITextOptions& options, const GUIRect& rect);

// Alpha blending (mode 1) unless it is already set; skipped while the device is not usable.
void EnsureAlphaBlend();
// Releases the bound texture so that shapes draw untextured.
void UnbindTexture();

namespace DrawerShared {

using Utf8Text::Prefix;
size_t CodePoints(const std::string& text);
float MeasureWidth(Font* font, float x, const std::string& text);

}  // namespace DrawerShared

}  // namespace Vyr
