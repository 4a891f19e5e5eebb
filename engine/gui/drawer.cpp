/*
 * Draws the text of GUI widgets: a one-line field that scrolls to keep its caret in view, and
 * general widget text with an optional shadow and gradual reveal. DrawFieldText measures the text,
 * shifts it when it is wider than the field, and clips it while drawing. It shares the global clip
 * state with other drawing, so it saves that state and puts it back. RenderWidgetText sends both
 * the shadow and the text through one lambda, so the two use the same font call.
 */
#include "engine/gui/drawer.h"

#include <vector>

#include "engine/core/saturate.h"
#include "engine/gui/gui_input_widget.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/utf8_text.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"

namespace Vyr {

using namespace DrawerShared;

namespace {
TextRect ToTextRect(const GUIRect& r) { return TextRect{r.left, r.top, r.right, r.bottom}; }
}  // namespace

namespace DrawerShared {

size_t CodePoints(const std::string& text) { return Utf8Text::Length(text); }

// Starts from a rectangle of no width at x and lets the font set its edges; the text's width is
// what lies between them.
float MeasureWidth(Font* font, float x, const std::string& text) {
  TextRect r{x, 0, x, 0};
  font->GetTextRect(r, x, 0, text.c_str(), 0, 0, nullptr);
  return r.right - r.left;
}

}  // namespace DrawerShared

std::optional<int32_t> GUILargeTextVariant;

void EnsureAlphaBlend() { DX8::SetBlendMode(1); }

void UnbindTexture() { DX8::SetTexture(nullptr); }

GUIRect DrawFieldText(const GUIRect& rect, Font* font, const std::string& text, int cursorOffset, bool enabled,
                      bool focused, float appear, const GUIFieldTextStyle& style) {
  const float areaLeft = rect.left + 5;
  float width = font ? MeasureWidth(font, areaLeft, text) : 0;
  GUIRect textRect{areaLeft, rect.top, areaLeft + width, rect.bottom};
  GUIRect caret = textRect;
  if (cursorOffset != 0 && font) {
    // The offset counts code points back from the end of the text: -2 on five keeps the first
    // three. The signed 64-bit sum lets an offset beyond the start go negative and be clamped to 0
    // instead of wrapping.
    long long keep = static_cast<long long>(CodePoints(text)) + cursorOffset;
    caret.right = areaLeft + MeasureWidth(font, areaLeft, Prefix(text, keep > 0 ? static_cast<size_t>(keep) : 0));
  }
  const float areaRight = rect.right - 4 > areaLeft ? rect.right - 5 : rect.right;
  // In a field from 0 to 100 the text area is 5 to 95, so text 120 wide overflows by 30.
  const float overflow = width - (areaRight - areaLeft);
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  float saved[4] = {g.clipX1, g.clipY1, g.clipX2, g.clipY2};
  // Without the switch only a rectangle set through the screen-space clip is put back, else none.
  if (!style.switchesClipping && (g.clipPlanesKept || (g.clipX1 == 0 && g.clipX2 == 0)))
    saved[0] = saved[1] = saved[2] = saved[3] = 0;
  const bool savedEnabled = g.clipInScreenSpace != 0;
  if (overflow > 0) {
    // Batched draws are flushed before the clip changes, so they keep the old rectangle; the flush
    // after the text makes it go out under the new one.
    DX8::FlushBatch(false);
    if (style.switchesClipping) DX8::SetClipping(true);
    DX8::SetClipRect(areaLeft, rect.top, areaRight, rect.bottom);
    // Shifting by the overflow brings the text's end to the right edge of the area.
    textRect.left -= overflow;
    textRect.right -= overflow;
    caret.left -= overflow;
    caret.right -= overflow;
    // If that shift pushes the caret out on the left, all moves back until the caret sits on the
    // left edge. With the overflow of 30 and a caret 20 into the text, it lands at -5 and
    // everything returns by 10.
    if (caret.right < areaLeft) {
      float back = areaLeft - caret.right;
      textRect.left += back;
      textRect.right += back;
      caret.left += back;
      caret.right += back;
    }
  }
  if (font)
    font->RenderTextInRect(ToTextRect(textRect), 0, 4, text.c_str(), enabled ? 0xFFFFFFFFu : 0xFF808080u, 1.2f, 0,
                           nullptr);
  if (overflow > 0) {
    DX8::FlushBatch(false);
    DX8::SetClipRect(saved[0], saved[1], saved[2], saved[3]);
    if (style.switchesClipping) DX8::SetClipping(savedEnabled);
  }
  // The caret is drawn after the clip is restored, as it stands one unit right of the text and
  // could be cut off.
  if (focused && appear > 0.7f && enabled) {
    UnbindTexture();
    DrawLine(caret.right + 1, rect.top + style.caretInset, caret.right + 1, rect.bottom - style.caretInset, 1, 1, 0,
             0xFFFFFFFFu);
  }
  // The result includes the scroll shift, so its left edge can lie outside the field.
  return textRect;
}

void RenderWidgetText(const std::string& text, Font* font, const GUITextOptions& o, const GUIRect& rect) {
  // A fully transparent text colour skips the shadow as well.
  if (!font || (o.colour >> 24) == 0) return;
  EnsureAlphaBlend();
  auto draw = [&](const GUIRect& r, uint32_t colour) {
    TextRect t = ToTextRect(r);
    const char* s = text.c_str();
    if (o.progress < 1.0f) {
      if (o.fontScale == 1.0f)
        font->RenderTextInRectReveal(t, 0, o.flags, s, o.progress, o.progressChars, colour, o.lineSpacing, o.iconCount,
                                     o.icons);
      else
        font->RenderTextInRectScaledReveal(t, 0, o.flags, s, o.progress, o.progressChars, o.fontScale, colour,
                                           o.lineSpacing, o.iconCount, o.icons);
    } else if (o.fontScale == 1.0f) {
      font->RenderTextInRect(t, 0, o.flags, s, colour, o.lineSpacing, o.iconCount, o.icons);
    } else {
      font->RenderTextInRectScaled(t, 0, o.flags, s, o.fontScale, colour, o.lineSpacing, o.iconCount, o.icons);
    }
  };
  if (o.shadowAlpha > 0) {
    // Colour escapes are off for the shadow, so codes inside the text cannot tint it. The earlier
    // setting is put back, rather than plain on, because the font may be shared.
    bool escapes = font->GetColorEscapesEnabled();
    font->SetColorEscapesEnabled(false);
    // The shadow's alpha comes from frame files: a product out of an int's range must not convert.
    uint32_t alpha = static_cast<uint32_t>(Saturate<int>(double(o.alpha) * o.shadowAlpha)) & 0xFFu;
    GUIRect shadow{rect.left + o.shadowX, rect.top + o.shadowY, rect.right + o.shadowX, rect.bottom + o.shadowY};
    // Only the alpha byte is set, so the shadow is black: an alpha of 100 gives 0x64000000. It is
    // drawn first so that the text lies over it.
    draw(shadow, alpha << 24);
    font->SetColorEscapesEnabled(escapes);
  }
  draw(rect, o.colour);
}

}  // namespace Vyr
