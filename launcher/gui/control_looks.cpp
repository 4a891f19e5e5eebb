// The launcher drawer's looks of input boxes, list boxes, sliders and progress bars.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_progressbar.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/render/sprite_clip_scope.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/proto_drawer.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"
#include "launcher/gui/drawer_parts.h"
#include "launcher/gui/gui_drawer.h"

using namespace OrvDrawerParts;

namespace {

using Vyr::GUIRect;

// The caret escape: inline icon 6 of the drawer.
constexpr const char* kCaret = "\\s6";
// Measuring and drawing multi-line text both take this factor, so the end position computed before
// drawing matches the lines as rendered.
constexpr float kLineSpacing = 1.2f;

// The byte index of the code point `index` in UTF-8 text (the end when it lies past it).
size_t ByteOfCodePoint(const std::string& text, int64_t index) {
  size_t byte = 0;
  // Each turn steps over one lead byte and then over its continuation bytes (binary 10xxxxxx). For
  // "aéb" and index 2 the first turn stops at byte 1 and the second, past the two-byte é, at byte
  // 3. An index of 0 or less gives 0.
  for (int64_t seen = 0; byte < text.size() && seen < index; ++seen) {
    ++byte;
    while (byte < text.size() && (static_cast<unsigned char>(text[byte]) & 0xC0) == 0x80) ++byte;
  }
  return byte;
}

}  // namespace

// Background and frame are drawn even without a font. Single-line text then goes to
// DrawInputboxText, while multi-line text is measured, shifted and clipped here. The result is 1
// on every path, even when the widget is no input box.
int OrvGUIDrawer::DrawInputbox(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* box = Vyr::Cast<Vyr::GUIInputbox>(widget);
  if (!box) return 1;
  Vyr::Font* font = box->GetFont() ? box->GetFont() : fonts_[0];
  SetBlend(kBlendNormal);
  Vyr::UnbindTexture();
  const std::string text = GetInputboxDisplayText(box);
  const GUIRect r = box->GetRect(offset);
  Vyr::DrawRect(r.left, r.top, r.right, r.bottom, 0, GetColor(6).argb);
  DrawBox(r.left, r.top, r.right - r.left, r.bottom - r.top, 1, 1.0f);
  if (PadMode()) {
    SetBlend(kBlendAdditive);
    // The second, additive frame brightens the first by 0.6 of the highlight level. The normal
    // blend has to come back before the text is drawn.
    DrawBox(r.left, r.top, r.right - r.left, r.bottom - r.top, 1, box->GetHighlight() * 0.6f);
    SetBlend(kBlendNormal);
  }
  if (!font) return 1;
  const bool focused = Vyr::GUIWidget::HasFocus(box);
  if (!box->GetMultiLine()) {
    const GUIRect textRect =
        DrawInputboxText(r, font, text, box->GetCursorOffset(), box->IsEnabled(), focused, box->GetBlinkTime());
    // The click is resolved after drawing because it is measured against the text rectangle that
    // DrawInputboxText returned.
    if (box->GetTextNavigation() && box->WasClickedWhileFocused()) {
      const Vyr::Point2D<float> click = box->GetClickPosition();
      box->SetCursorOffset(GetCharIndexAt(textRect, font, text, click.x, click.y));
    }
    return 1;
  }

  const GUIRect area{r.left + 10, r.top + 10, r.right - 10, r.bottom - 10};
  std::string shown = text;
  size_t caretEnd = shown.size();
  if (focused && box->IsEnabled() && box->GetBlinkTime() > 0.7f) {
    // The cursor offset is added to the text length, so it counts from the end: length 10 and
    // offset -3 give code point 7. A negative sum is raised to 0 before the byte lookup.
    const int64_t caret = static_cast<int64_t>(box->GetTextLength()) + box->GetCursorOffset();
    // The escape goes in at the first blank or line break from the cursor on, or at the end of the
    // text: in "hello world" with the cursor at 2 it lands at byte 5.
    caretEnd = shown.find_first_of(" \t\n", ByteOfCodePoint(shown, std::max<int64_t>(caret, 0)));
    if (caretEnd == std::string::npos) caretEnd = shown.size();
    shown.insert(caretEnd, kCaret);
    // Counting the inserted escape in makes the prefix measured below end right after the caret.
    caretEnd += std::char_traits<char>::length(kCaret);
  }
  Vyr::SpriteInfoArray* icons = inlineIcons_;
  const uint32_t iconCount = icons ? icons->GetCount() : 0;
  const Vyr::SpriteInfo* iconRecords = icons ? icons->GetElements() : nullptr;
  // The line with the caret stays in view: a text running past the bottom moves up.
  const std::string upToCaret = shown.substr(0, caretEnd);
  // The extra 100000 keeps the box's height from limiting the measurement. Width, spacing and
  // icons must equal those of the drawing call, or the two would lay the text out differently.
  const Vyr::Point2D<float> end = font->GetTextEndInRect(Vyr::TextRect{area.left, area.top, area.right, area.top + 100000},
                                                         upToCaret.c_str(), kLineSpacing, iconCount, iconRecords);
  const float line = static_cast<float>(font->GetFontHeight()) * kLineSpacing;
  // One line's height is kept free at the bottom. With a font height of 20 a line is 24; for a
  // bottom of 200 and an end at 220 the excess is 220 - 176 = 44, so the text starts 44 higher. A
  // negative excess leaves short text at the top.
  const float excess = end.y - (area.bottom - line);
  const float shift = excess > 0 ? excess : 0;
  Vyr::ClipRectScope clip;
  // Without the clip, lines shifted above the box would be drawn outside it.
  clip.Narrow(area);
  font->RenderTextInRect(Vyr::TextRect{area.left, area.top - shift, area.right, area.bottom}, 0, 16, shown.c_str(),
                         box->IsEnabled() ? 0xFFFFFFFFu : 0xFF808080u, kLineSpacing, iconCount, iconRecords);
  clip.Restore();
  return 1;
}

// Places the scrollbar, derives the range of visible rows from it, then paints in layers: row
// highlights, fill and frame, row texts, and the bar last. Without a font the row height is 0 and
// no texts are drawn.
int OrvGUIDrawer::DrawListbox(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  auto* list = Vyr::Cast<Vyr::GUIListbox>(widget);
  if (!list) return 1;
  Vyr::EnsureAlphaBlend();
  Vyr::Font* font = list->GetFont() ? list->GetFont() : fonts_[0];
  const Vyr::Point3D<float> p = list->GetPosition();
  const Vyr::Point2D<float> size = list->GetSize();
  const float x = offset.x + p.x, y = offset.y + p.y;
  Vyr::GUIScrollbar* bar = list->GetScrollbar();
  if (bar) {
    // The offset is left out of the position because RenderWidget receives it at the end. The 3
    // above and the 6 off the length leave an equal gap at both ends.
    bar->SetPosition({p.x + size.x + 20, p.y + 3, p.z});
    bar->SetSize({size.y - 6, 20});
  }
  // Truncation keeps rows on whole pixels: a font height of 17 gives 25.5, hence 25.
  const float rowHeight = font ? std::trunc(static_cast<float>(font->GetFontHeight()) * 1.5f) : 0.0f;
  const uint32_t first = bar ? bar->GetScrollPos() : 0;
  const auto rows = static_cast<uint32_t>(list->Rows().size());
  // The range excludes last. A scroll position past the final row makes last smaller than first,
  // and the row loops then do not run.
  const uint32_t last = std::min(rows, first + list->GetVisibleRows());
  auto rowRect = [&](uint32_t row) {
    // The subtraction is unsigned, so row must not be below first. With first 5 and a height of
    // 25, row 7 starts 50 below the list's top; the bottom is cut at the list's edge.
    const float top = y + static_cast<float>(row - first) * rowHeight;
    return GUIRect{x, top, x + size.x, std::min(top + rowHeight, y + size.y)};
  };

  Vyr::UnbindTexture();
  const int32_t selected = list->GetSelected();
  // The comparison is signed so that a negative selection fails it instead of turning into a huge
  // row number.
  if (selected >= static_cast<int32_t>(first) && selected < static_cast<int32_t>(last)) {
    const GUIRect row = rowRect(static_cast<uint32_t>(selected));
    Vyr::DrawRect(row.left, row.top, row.right, row.bottom, 0, GetColor(5).argb);
  }
  if (PadMode() && rowHeight > 0)
    for (uint32_t i = first; i < last; ++i) {
      const GUIRect row = rowRect(i);
      // The hovered row takes the selection colour's RGB with its alpha replaced by 40 of 255,
      // which keeps it fainter than an opaque highlight.
      if (Vyr::IsMouseInRect(row))
        Vyr::DrawRect(row.left, row.top, row.right, row.bottom, 0, (GetColor(5).argb & 0x00FFFFFFu) | (40u << 24));
    }
  Vyr::DrawRect(x, y, x + size.x, y + size.y, 0, UntexturedFill());
  DrawBox(x, y, size.x, size.y, 1, 1.0f);

  if (font && rowHeight > 0) {
    Vyr::Root* root = Vyr::Root::Instance();
    // With the table in use, a row's two strings are keys to look up; otherwise, or without a
    // root, they are shown as they are.
    const bool table = list->GetUseTable() && root;
    for (uint32_t i = first; i < last; ++i) {
      const Vyr::GUIListbox::Row& entry = list->Rows()[i];
      const GUIRect row = rowRect(i);
      const Vyr::TextRect area{row.left + 5, row.top, row.right - 25, row.bottom};
      const std::string text = table ? root->GetStringTable().GetString(entry.text) : entry.text;
      const std::string second = table ? root->GetStringTable().GetString(entry.secondText) : entry.secondText;
      font->RenderTextInRect(area, 0, 4, text.c_str(), 0xFFFFFFFFu, kLineSpacing, 0, nullptr);
      if (!second.empty()) font->RenderTextInRect(area, 0, 5, second.c_str(), 0xFFFFFFFFu, kLineSpacing, 0, nullptr);
    }
  }
  // The bar belongs to the list, not to its widget group: nobody else draws it.
  if (bar && bar->IsEnabled()) bar->RenderWidget(dt, offset, param);
  return 1;
}

// There are three forms: a vertical slider goes to another drawer, one without a knob size becomes
// a plain filled strip, and the rest get track, fill and knob.
int OrvGUIDrawer::DrawSlider(Vyr::GUIWidget* widget, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  auto* slider = Vyr::Cast<Vyr::GUISlider>(widget);
  if (!slider) return 1;
  if (slider->IsVertical()) {
    // Only lying sliders have a launcher look.
    Vyr::IGUIDrawer* looks = Vyr::IGUIDrawer::FindDrawer("GUIProtoDrawer");
    return looks ? looks->DrawSlider(widget, dt, offset, param) : 1;
  }
  Vyr::EnsureAlphaBlend();
  // The painter reports size 0 and draws nothing for a missing atlas or sprite, so no checks are
  // needed here.
  AtlasPainter paint(atlas_);
  const Vyr::Point3D<float> p = slider->GetPosition();
  const Vyr::Point2D<float> size = slider->GetSize();
  const float x = offset.x + p.x, y = offset.y + p.y, length = size.x;
  const float mid = y + size.y / 2;
  const uint32_t steps = slider->GetResolution();
  const float knobSize = slider->GetKnobSize();
  const uint32_t filter = slider->GetFilterColor().argb;

  if (steps > 1 && knobSize <= 0) {
    // Position 5 of 10 on a length of 200 fills 100.
    const float fill = static_cast<float>(slider->GetScrollPos()) / static_cast<float>(steps) * length;
    const float top = y - 4;
    // Banded is called without fullHeight and hangs each sprite from top at its own height, so
    // bottom only affects the clip.
    const float bottom = top + std::max({paint.Height(2), paint.Height(88), paint.Height(89)});
    paint.Banded(x, top, x + length, bottom, 2, 88, 89, false, 0xFF000000u);
    Vyr::ClipRectScope clip;
    // The coloured strip is laid out over the full length again and merely clipped to the fill, so
    // its pieces line up with the black strip beneath. The glow pass relies on the same clip.
    clip.Narrow(GUIRect{x, top - 50, x + fill, bottom + 50});
    paint.Banded(x, top, x + length, bottom, 2, 88, 89, false, filter);
    const float glow = GetGlowLevel(slider);
    if (glow > 0.001f) {
      SetBlend(kBlendAdditive);
      paint.Banded(x, top, x + length, bottom, 2, 88, 89, false,
                   WithAlphaFactor(filter, slider->GetGlowPower() * glow));
      SetBlend(kBlendNormal);
    }
    clip.Restore();
    return 1;
  }

  // Where the knob is: its step, or the pointer while it is dragged.
  float knob = 0;
  const bool hasKnob = steps > 1 && knobSize > 0;
  if (hasKnob) {
    // The last step puts the knob flush with the right end: position 5 of 11 steps, length 210 and
    // knob 10 give 5 / 10 * 200 = 100. More than one step is required, or this would divide by
    // zero.
    knob = std::trunc(static_cast<float>(slider->GetScrollPos()) / static_cast<float>(steps - 1) *
                      (length - knobSize));
    if (slider->IsDragging())
      if (Vyr::Root* root = Vyr::Root::Instance()) {
        // Subtracting the grab offset keeps the grabbed point of the knob under the pointer.
        const float pointer = static_cast<float>(root->GetInputState().cursorX - slider->GetGrabOffset()) - x;
        // The inner max matters when the knob is longer than the track: std::clamp requires an
        // upper bound no lower than the lower one.
        knob = std::clamp(pointer, 0.0f, std::max(0.0f, length - knobSize));
      }
  }
  // The part before the knob, in the filter colour.
  const float capWidth = paint.Width(2) / 2, capHeight = paint.Height(16) / 2;
  const float capLeft = x - 5, fillMid = mid - 2;
  paint.Rect(2, filter, capLeft, fillMid - capHeight / 2, capLeft + capWidth, fillMid + capHeight / 2);
  // The fill reaches the knob's middle, so the knob drawn later covers its end. Without a knob it
  // runs the whole length.
  const float fillEnd = hasKnob ? x + knob + knobSize / 2 : x + length;
  paint.TileH(88, filter, capLeft + capWidth + 2, fillMid - capHeight / 2, fillEnd, fillMid + capHeight / 2);
  // The track frame around it.
  const float frameHeight = paint.Height(16);
  paint.Banded(x - 10, mid - frameHeight / 2, x + length + 10, mid + frameHeight / 2, 16, 86, 87, true, 0xFFFFFFFFu);
  if (!hasKnob) return 1;
  const float cx = x + knob + knobSize / 2;
  paint.AtHotSpot(17, 0xFFFFFFFFu, cx, mid);
  // The held look applies while dragging, while the pointer is anywhere on a slider that requires
  // focus under the pad, or while key 1 is held over the knob.
  bool held = slider->IsDragging();
  if (!held && slider->GetRequireFocusUnderPad()) held = Vyr::IsMouseInRect(GUIRect{x, y, x + length, y + size.y});
  if (!held)
    if (Vyr::Root* root = Vyr::Root::Instance())
      held = (root->GetInputState().keys[1] & Vyr::KEY_HELD) && Vyr::IsMouseInRect(slider->GetKnobRect(offset));
  paint.AtHotSpot(held ? 18 : 19, 0xFFFFFFFFu, cx, mid);
  return 1;
}

int OrvGUIDrawer::DrawProgressbar(Vyr::GUIWidget* widget, Vyr::VyrTime, Vyr::Point3D<float> offset, int) {
  auto* bar = Vyr::Cast<Vyr::GUIProgressbar>(widget);
  if (!bar) return 1;
  Vyr::EnsureAlphaBlend();
  AtlasPainter paint(atlas_);
  const GUIRect r = bar->GetRect(offset);
  const float mid = (r.top + r.bottom) / 2;
  // A bar 242 wide has 200 to fill, so a fraction of 0.5 gives 100.
  const float inner = (r.right - r.left) - 42;
  const float fill = bar->GetFraction() * inner;
  // A "Vertical" bar fills from its right end.
  const bool reversed = bar->IsVertical();
  // At zero progress only the frame is drawn; otherwise sprite 57 would still mark the edge of an
  // empty fill.
  if (bar->GetProgress() != 0) {
    const float margin = paint.Width(2) / 2 + 2;
    const float start = reversed ? r.right - margin - fill : r.left + margin;
    const float end = start + fill;
    // The normal and the glow pass share this geometry and differ only in alpha and blend mode, so
    // the glow falls exactly on the fill.
    auto pass = [&](float alpha) {
      const uint32_t colour = WithAlphaFactor(bar->GetFilterColor().argb, alpha);
      const GUIRect wanted = reversed ? GUIRect{start, r.top - 50, r.right, r.bottom + 50}
                                      : GUIRect{r.left, r.top - 50, end, r.bottom + 50};
      Vyr::ClipRectScope narrowed;
      // The returned rectangle places sprite 57, which is drawn after Restore because it lies
      // outside the clip except for a one-pixel overlap.
      const Vyr::ClipRect shown = narrowed.Narrow(wanted);
      const float h88 = paint.Height(88) / 2, w89 = paint.Width(89) / 2, h89 = paint.Height(89) / 2;
      paint.TileH(88, colour, start, mid - h88, end, mid + h88);
      if (reversed)
        paint.Rect(89, colour, start + 10, mid - h89, start + 10 + w89, mid + h89);
      else
        paint.Rect(89, colour, end - 10 - w89, mid - h89, end - 10, mid + h89);
      narrowed.Restore();
      if (reversed)
        paint.Centred(57, colour, shown.x1 + 1 - paint.Width(57), mid);
      else
        paint.Centred(57, colour, shown.x2 - 1, mid);
    };
    pass(1.0f);
    const float glow = bar->GetGlowValue();
    if (glow > 0.001f) {
      SetBlend(kBlendAdditive);
      pass(bar->GetGlowPower() * glow);
      SetBlend(kBlendNormal);
    }
  }
  // The frame over the fill.
  const uint32_t white = 0xFFFFFFFFu;
  // Both ends and the tiled middle use the height of sprite 1, so the three pieces meet evenly.
  const float h = paint.Height(1) / 2;
  paint.Rect(1, white, r.left, mid - h, r.left + paint.Width(1), mid + h);
  paint.Rect(95, white, r.right - paint.Width(95), mid - h, r.right, mid + h);
  paint.TileH(94, white, r.left + paint.Width(1), mid - h, r.right - paint.Width(95), mid + h);
  return 1;
}
