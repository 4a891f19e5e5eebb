// Prototype looks of scroll bars, sliders, list boxes, progress bars and separators: untextured
// shapes tinted by each widget's filter colour.
#include <cmath>

#include "engine/gui/gui_listbox.h"
#include "engine/gui/gui_progressbar.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_slider.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/proto_drawer.h"
#include "engine/gui/proto_shapes.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"

namespace Vyr {

using namespace ProtoShapes;

namespace {

// A bar widget's screen rectangle: its width runs along the axis, its height across it.
GUIRect BarRect(GUIWidget* w, Point3D<float> offset, bool vertical) {
  const float x = offset.x + w->GetPosition().x, y = offset.y + w->GetPosition().y;
  const float length = w->GetSize().x, thickness = w->GetSize().y;
  // The size is not swapped for a vertical bar: size 200 by 16 at (10, 10) gives 10..26 across and
  // 10..210 down.
  return vertical ? GUIRect{x, y, x + thickness, y + length} : GUIRect{x, y, x + length, y + thickness};
}

const Color kTrack{0x80000000u};

}  // namespace

// Like the other looks here, draws nothing and still returns 1 when the widget is of another type.
int GUIProtoDrawer::DrawScrollbar(GUIWidget* widget, VyrTime, Point3D<float> offset, int) {
  auto* bar = Cast<GUIScrollbar>(widget);
  if (!bar) return 1;
  UnbindTexture();
  EnsureAlphaBlend();
  const Color c = bar->GetFilterColor();
  const bool vertical = bar->IsVertical();
  const GUIRect r = BarRect(bar, offset, vertical);
  // The thickness `s` is also the side of the square arrow buttons at both ends: with length 200
  // and thickness 16 the second one covers 184..200 along the axis.
  const float s = bar->GetSize().y, w = bar->GetSize().x;
  const GUIRect first{r.left, r.top, r.left + s, r.top + s};
  const GUIRect second = vertical ? GUIRect{r.left, r.top + w - s, r.left + s, r.top + w}
                                  : GUIRect{r.left + w - s, r.top, r.left + w, r.top + s};
  // Both rectangles come from virtual methods, so a derived drawer that overrides them also moves
  // what is drawn here.
  const GUIRect thumb = GetScrollbarThumbRect(bar, offset);
  const GUIRect track = GetBarRect(bar, offset);
  Fill(track, kTrack);
  Outline(Inset(track, 1), 2, Rgb(c, 0.2f));
  // Disabled wins over hover. During a drag the hover shade is off even under the cursor, unlike
  // the slider's knob, which stays bright while dragged.
  auto shade = [&](const GUIRect& area) {
    if (!bar->IsEnabled()) return Rgb(c, 0.35f);
    return Rgb(c, CursorInside(area) && !bar->IsDragging() ? 0.7f : 0.55f);
  };
  if (bar->HasArrows()) {
    // The loop works on pointers so that comparing addresses tells the two ends apart: the first
    // arrow points up or left, the second down or right, each 3 units inside its square.
    for (const GUIRect* square : {&first, &second}) {
      Fill(Inset(*square, 1), shade(*square));
      const float x1 = square->left, y1 = square->top, x2 = square->right, y2 = square->bottom;
      const float mx = (x1 + x2) * 0.5f, my = (y1 + y2) * 0.5f;
      const uint32_t white = 0xFFFFFFFFu;
      if (vertical && square == &first) Triangle(x1 + 3, y2 - 3, mx, y1 + 3, x2 - 3, y2 - 3, white);
      if (vertical && square == &second) Triangle(x1 + 3, y1 + 3, x2 - 3, y1 + 3, mx, y2 - 3, white);
      if (!vertical && square == &first) Triangle(x1 + 3, my, x2 - 3, y1 + 3, x2 - 3, y2 - 3, white);
      if (!vertical && square == &second) Triangle(x1 + 3, y1 + 3, x2 - 3, my, x1 + 3, y2 - 3, white);
    }
  }
  // Drawn after the track, which would otherwise cover it.
  Fill(Inset(thumb, 1), shade(thumb));
  // The last argument tells the hook the orientation, 1 for vertical. It runs last, so what a
  // derived drawer adds lies on top.
  AfterDraw(bar, offset, vertical ? 1 : 0);
  return 1;
}

int GUIProtoDrawer::DrawSlider(GUIWidget* widget, VyrTime, Point3D<float> offset, int) {
  auto* slider = Cast<GUISlider>(widget);
  if (!slider) return 1;
  UnbindTexture();
  EnsureAlphaBlend();
  const Color c = slider->GetFilterColor();
  const bool vertical = slider->IsVertical();
  const float x = offset.x + slider->GetPosition().x, y = offset.y + slider->GetPosition().y;
  const float w = slider->GetSize().x, h = slider->GetSize().y, k = slider->GetKnobSize();
  const uint32_t r = slider->GetResolution();
  // The track takes the middle half of the thickness: with h 16 it runs from 4 to 12.
  const GUIRect track = vertical ? GUIRect{x + h / 4, y, x + 3 * h / 4, y + w} : GUIRect{x, y + h / 4, x + w, y + 3 * h / 4};
  GUIRect knob = vertical ? GUIRect{x, y, x + h, y + k} : GUIRect{x, y, x + k, y + h};
  Fill(track, kTrack);
  Outline(Inset(track, 1), 2, Rgb(c, 0.2f));
  // The resolution counts the positions, 0 to r - 1. With fewer than two there is nothing to
  // slide: the knob is not drawn, and the division by r - 1 below is never reached.
  if (r > 1) {
    const float origin = vertical ? y : x;
    float start = 0;
    // While dragged, the knob follows the cursor smoothly, less the point where it was grabbed,
    // and is held within the track. Otherwise it sits at the place of its scroll position.
    if (slider->IsDragging()) {
      const InputState& input = Root::Instance()->GetInputState();
      start = static_cast<float>((vertical ? input.cursorY : input.cursorX) - slider->GetGrabOffset());
      if (start < origin) start = origin;
      if (start + k > origin + w) start = origin + w - k;
    } else {
      // With r 11, position 5, w 220 and k 20 the knob starts 5 / 10 * 200 = 100 from the origin;
      // at position 10 it starts at 200 and ends flush with the track.
      start = origin + std::trunc(static_cast<float>(slider->GetScrollPos()) / static_cast<float>(r - 1) * (w - k));
    }
    if (vertical) {
      knob.top = start;
      knob.bottom = start + k;
    } else {
      knob.left = start;
      knob.right = start + k;
    }
  }
  // Has to follow the placing above, since the cursor is tested against the knob's final
  // rectangle.
  const bool hot = CursorInside(knob) || slider->IsDragging();
  const Color knobColour = slider->IsEnabled() ? Rgb(c, hot ? 0.7f : 0.55f) : Rgb(c, 0.35f);
  if (r > 1) Fill(Inset(knob, 1), knobColour);
  AfterDraw(slider, offset, vertical ? 1 : 0);
  return 1;
}

int GUIProtoDrawer::DrawListbox(GUIWidget* widget, VyrTime dt, Point3D<float> offset, int param) {
  auto* list = Cast<GUIListbox>(widget);
  if (!list) return 1;
  Font* font = list->GetFont() ? list->GetFont() : Tables().GetFont(0);
  // Holds the font for the length of the drawing; the Release at the end balances it. The early
  // return below happens only without a font, so it has nothing to release.
  if (font) font->AddRef();
  UnbindTexture();
  EnsureAlphaBlend();
  const Color c = list->GetFilterColor();
  const Point3D<float> p = list->GetPosition();
  const GUIRect r{offset.x + p.x, offset.y + p.y, offset.x + p.x + list->GetSize().x,
                  offset.y + p.y + list->GetSize().y};
  Fill(Inset(r, 2), kTrack);
  Outline(Inset(r, 3), 2, Rgb(c, 0.2f));
  Outline(Inset(r, 1), 2, Rgb(c, list->IsEnabled() ? 0.55f : 0.35f));
  GUIScrollbar* bar = list->GetScrollbar();
  // Set on each draw, so the bar follows the list when that moves or changes size. The position
  // leaves out `offset`, which RenderWidget is given separately.
  if (bar) bar->SetPosition({p.x + list->GetSize().x - 20, p.y, 0});
  if (!font) return 1;
  const float fontHeight = static_cast<float>(font->GetFontHeight());
  // The right margin of 25 keeps the row's text clear of the scroll bar, which starts 20 from the
  // edge.
  GUIRect row{r.left + 5, r.top, r.right - 25, r.top + fontHeight * 1.5f};
  // Rows advance by whole units: a font height of 15 makes a row 22.5 high but a step of 22.
  const float step = std::trunc(fontHeight * 1.5f);
  const uint32_t first = bar ? bar->GetScrollPos() : 0;
  // Stops at the end of the list, so a scroll position near it draws fewer rows than fit, and an
  // empty list draws none.
  for (uint32_t i = first; i < std::min<size_t>(list->Rows().size(), first + list->GetVisibleRows()); ++i) {
    const GUIListbox::Row& entry = list->Rows()[i];
    const TextRect area{row.left, row.top, row.right, row.bottom};
    // Without a root there is no string table, and the entry's raw text is shown.
    const bool table = list->GetUseTable() && Root::Instance();
    const std::string text = table ? Root::Instance()->GetStringTable().GetString(entry.text) : entry.text;
    const std::string second =
        table ? Root::Instance()->GetStringTable().GetString(entry.secondText) : entry.secondText;
    font->RenderTextInRect(area, 0, 4, text.c_str(), 0xFFFFFFFFu, 1.2f, 0, nullptr);
    font->RenderTextInRect(area, 0, 5, second.c_str(), 0xFFFFFFFFu, 1.2f, 0, nullptr);
    // Compared as signed, so a negative selection matches no row.
    if (static_cast<int32_t>(i) == list->GetSelected()) {
      // The highlight goes over the row's text in another blend mode; mode 1 is set again before
      // the next row is drawn.
      DX8::SetBlendMode(2);
      UnbindTexture();
      const float f = list->IsEnabled() ? 0.5f : 0.25f;
      Fill({row.left - 4, row.top, row.right + 7, row.bottom}, ScaleColor(c, f, f, f, f));
      DX8::SetBlendMode(1);
    }
    row.top += step;
    row.bottom += step;
  }
  // Drawn after the rows, so the bar lies over a highlight that reaches under it.
  if (bar) bar->RenderWidget(dt, offset, param);
  AfterDraw(list, offset, 0);
  font->Release();
  return 1;
}

int GUIProtoDrawer::DrawProgressbar(GUIWidget* widget, VyrTime, Point3D<float> offset, int) {
  auto* bar = Cast<GUIProgressbar>(widget);
  if (!bar) return 1;
  EnsureAlphaBlend();
  UnbindTexture();
  const bool vertical = bar->IsVertical();
  const GUIRect r = BarRect(bar, offset, vertical);
  Fill(r, Rgb(bar->GetFilterColor(), 0.5f));
  const uint32_t m = bar->GetMaxProgress(), v = bar->GetProgress();
  // A bar read with a maximum of 0 shows no progress instead of dividing by it.
  if (v > 0 && m > 0) {
    // Progress 30 of 120 on a bar 200 long fills 50. A vertical bar fills from its bottom edge
    // upwards, a horizontal one from the left.
    const float length = static_cast<float>(v) / static_cast<float>(m) * bar->GetSize().x;
    const Color green{0xC040FF40u};
    if (vertical)
      Fill({r.left, r.bottom - length, r.right, r.bottom}, green);
    else
      Fill({r.left, r.top, r.left + length, r.bottom}, green);
  }
  // One unit outside the bar on each side, so the frame reaches past the widget's own rectangle;
  // drawn last to lie over the fill.
  Outline({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, 3, Color(0xC0FFFFFFu));
  AfterDraw(bar, offset, vertical ? 1 : 0);
  return 1;
}

int GUIProtoDrawer::DrawSeparator(GUIWidget* widget, VyrTime, Point3D<float> offset, int) {
  auto* separator = Cast<GUISeparator>(widget);
  if (!separator) return 1;
  UnbindTexture();
  EnsureAlphaBlend();
  const Color c = separator->GetFilterColor();
  const bool vertical = separator->IsVertical();
  const float x = offset.x + separator->GetPosition().x, y = offset.y + separator->GetPosition().y;
  const float w = separator->GetSize().x, h = separator->GetSize().y;
  GUIRect line;
  if (vertical) {
    // The line is 4 thick about the middle of the widget's thickness: x 100 and h 16 give a centre
    // of 108.5 and a line from 106.5 to 110.5.
    const float cx = x + h * 0.5f + 0.5f;
    line = {cx - 2, y, cx + 2, y + w};
  } else {
    const float cy = y + h * 0.5f + 0.5f;
    line = {x, cy - 2, x + w, cy + 2};
    // Labels belong to horizontal separators only; a vertical one ignores its label.
    const std::string& label = separator->GetLabel();
    Font* font = separator->GetFont();
    // A label without a font is not drawn and leaves the line whole.
    if (!label.empty() && font) {
      TextRect measured;
      font->GetTextRect(measured, 0, 0, label.c_str(), 0, 0, nullptr);
      font->RenderTextInRect(TextRect{x, cy - 2, x + w, cy + 2}, 0, 4, label.c_str(), Rgb(c, 0.8f).argb, 1.2f, 0,
                             nullptr);
      // The line begins 5 after the label: at x 100 with a label 60 wide it starts at 165.
      line.left = x + (measured.right - measured.left) + 5;
    }
  }
  // A label about as wide as the separator leaves no room, and the line is skipped rather than
  // drawn with its edges reversed.
  if (line.right > line.left) {
    // Needed again because drawing the label may have left the glyphs' texture bound.
    UnbindTexture();
    Fill(line, Rgb(c, 0.7f));
  }
  AfterDraw(separator, offset, vertical ? 1 : 0);
  return 1;
}

}  // namespace Vyr
