/*
 * Holds the settings of a text label and packs them into one options structure, while the current
 * drawer does the layout and drawing. Alignment, wrapping and clipping share the bits of
 * textFlags_; the alignment accessors translate between those bits and small numbers for the
 * properties. The font is held by reference and replaced only through SetFont. Records grew in
 * steps, so loading reads the later fields only when the version says they are there.
 */
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/font_record.h"

#include <algorithm>
#include <cstring>

#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/sprite_info_array.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"

namespace Vyr {

void GUITextWidget::RegisterProperties(CppClass* cls) {
  using W = GUITextWidget;
  cls->AddGroupProperty(new GroupProperty("Children", GUIWidget::WIDGETS, GUIWidget::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<W, Color>(
      "Color", 0, [](W& w) { return w.GetColor(); }, [](W& w, const Color& v) { w.SetColor(v); }));
  cls->AddValueProperty(new GetSetPointerProp<W, Font>(
      "Font", 0, Font::StaticClass(), [](W& w) { return w.GetFont(); }, [](W& w, Font* f) { w.SetFont(f); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Line Spacing", 0, [](W& w) { return w.GetLineSpacing(); }, [](W& w, const float& v) { w.SetLineSpacing(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Font Scale", 0, [](W& w) { return w.GetFontScale(); }, [](W& w, const float& v) { w.SetFontScale(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, int32_t>(
      "Horizontal align", 0, [](W& w) { return w.GetHorizontalAlign(); },
      [](W& w, const int32_t& v) { w.SetHorizontalAlign(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, int32_t>(
      "Vertical align", 0, [](W& w) { return w.GetVerticalAlign(); },
      [](W& w, const int32_t& v) { w.SetVerticalAlign(v); }));
  // Wrapping and clipping are single bits of the text flags. Their setters read the flags, change
  // one bit and write the result back, so alignment and the remaining flags survive.
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Auto Wrap", 0, [](W& w) { return (w.GetTextFlags() & TEXT_WRAP) != 0; },
      [](W& w, const bool& v) { w.SetTextFlags(v ? w.GetTextFlags() | TEXT_WRAP : w.GetTextFlags() & ~TEXT_WRAP); }));
  cls->AddValueProperty(new GetSetMemberProp<W, bool>(
      "Clip", 0, [](W& w) { return (w.GetTextFlags() & TEXT_CLIP) != 0; },
      [](W& w, const bool& v) { w.SetTextFlags(v ? w.GetTextFlags() | TEXT_CLIP : w.GetTextFlags() & ~TEXT_CLIP); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Shadow alpha", 0, [](W& w) { return w.GetShadowAlpha(); }, [](W& w, const float& v) { w.SetShadowAlpha(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, Point2D<float>>(
      "Shadow offset", 0, [](W& w) { return w.GetShadowOffset(); },
      [](W& w, const Point2D<float>& v) { w.SetShadowOffset(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, float>(
      "Progress", 0, [](W& w) { return w.GetProgress(); }, [](W& w, const float& v) { w.SetProgress(v); }));
  cls->AddValueProperty(new GetSetMemberProp<W, uint32_t>(
      "Progres chars", 0, [](W& w) { return w.GetProgressChars(); },
      [](W& w, const uint32_t& v) { w.SetProgressChars(v); }));
}

namespace {

// The bits that exclude one another in each direction. The alignment setters clear the whole group
// first, so that two of them are not left set together.
constexpr uint32_t kHorizontalFlags = TEXT_RIGHT | TEXT_CENTER | TEXT_JUSTIFY;
constexpr uint32_t kVerticalFlags = TEXT_VCENTER | TEXT_BOTTOM;
}  // namespace

// A font name goes to the font manager; without one the drawer's font is used, and then a drawer
// must already be current.
GUITextWidget::GUITextWidget(std::string name, std::string label, bool useTable, const char* fontName,
                             Point3D<float> position, Color colour, uint32_t textFlags, float width, float height)
    : GUIWidget(std::move(name), position, std::move(label), 0, useTable), colour_(colour), textFlags_(textFlags) {
  SetSize({width, height});
  if (fontName) {
    SetFont(FontManager::Get()->GetFont(fontName, false));
  } else {
    IGUIDrawer* drawer = IGUIDrawer::GetCurrent();
    SetFont(drawer->GetFont(drawer->GetFontKind(1)));
  }
}

GUITextWidget::~GUITextWidget() { SetFont(nullptr); }

// The reference on the new font comes first, so setting the held font again cannot free it midway.
// Null releases the font, as the destructor does.
void GUITextWidget::SetFont(Font* font) {
  if (font) font->AddRef();
  if (font_) font_->Release();
  font_ = font;
}

void GUITextWidget::SetShadowAlpha(float alpha) { shadowAlpha_ = std::clamp(alpha, 0.0f, 1.0f); }

void GUITextWidget::SetProgress(float progress) { progress_ = std::clamp(progress, 0.0f, 1.0f); }

// unscaled_ records whether the scale is exactly 1, so the two have to change together; writing
// fontScale_ alone would leave the flag stale.
void GUITextWidget::SetFontScale(float scale) {
  fontScale_ = scale;
  unscaled_ = scale == 1.0f;
}

// Gives 1 for justify, 2 for centre, 3 for right and 0 when none is set. Flags from the
// constructor or a record may hold several of these bits; the order of the tests then decides, so
// justify with right reads as 1.
int GUITextWidget::GetHorizontalAlign() const {
  if (textFlags_ & TEXT_JUSTIFY) return 1;
  if (textFlags_ & TEXT_CENTER) return 2;
  if (textFlags_ & TEXT_RIGHT) return 3;
  return 0;
}

// Clearing comes before setting, so going from 3 to 2 drops the right bit instead of keeping both.
// A number outside 1 to 3 leaves the group empty, which reads back as 0.
void GUITextWidget::SetHorizontalAlign(int align) {
  textFlags_ &= ~kHorizontalFlags;
  switch (align) {
    case 1: textFlags_ |= TEXT_JUSTIFY; break;
    case 2: textFlags_ |= TEXT_CENTER; break;
    case 3: textFlags_ |= TEXT_RIGHT; break;
    default: break;
  }
}

// Centre wins over bottom if both bits are set; 0 means neither.
int GUITextWidget::GetVerticalAlign() const {
  if (textFlags_ & TEXT_VCENTER) return 1;
  if (textFlags_ & TEXT_BOTTOM) return 2;
  return 0;
}

// Works on its own group of bits, so the horizontal choice is untouched. A value other than 1 or 2
// clears both bits.
void GUITextWidget::SetVerticalAlign(int align) {
  textFlags_ &= ~kVerticalFlags;
  if (align == 1) textFlags_ |= TEXT_VCENTER;
  if (align == 2) textFlags_ |= TEXT_BOTTOM;
}

// Builds a fresh snapshot on each call, so later changes to the widget's colour, scale or progress
// do not reach options already handed out. The colour's alpha is passed twice, as a separate float
// and inside the packed colour.
GUITextOptions GUITextWidget::GetTextOptions() const {
  GUITextOptions o;
  o.flags = textFlags_;
  o.lineSpacing = lineSpacing_;
  o.fontScale = fontScale_;
  o.alpha = static_cast<float>(colour_.a());
  o.colour = colour_.argb;
  o.shadowX = shadowOffset_.x;
  o.shadowY = shadowOffset_.y;
  o.shadowAlpha = shadowAlpha_;
  o.progress = progress_;
  o.progressChars = progressChars_;
  // Without an icon array the icon fields keep the defaults of GUITextOptions.
  if (SpriteInfoArray* icons = GetTextIcons()) {
    o.iconCount = icons->GetCount();
    o.icons = icons->GetElements();
  }
  return o;
}

int GUITextWidget::UpdateWidget(VyrTime dt, Point3D<float> offset) {
  IGUIDrawer::GetCurrent()->UpdateTextWidget(this, dt, offset);
  return GUIWidget::UpdateWidget(dt, offset);
}

int GUITextWidget::RenderWidget(VyrTime dt, Point3D<float> offset, int param) {
  return IGUIDrawer::GetCurrent()->DrawText(this, dt, offset, param);
}

bool GUITextWidget::Serialize(ObjectSerializator* s) {
  if (!GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version < 1 || version > 3) return false;
  // The font goes in through SetFont, so a font set while loading gets the same reference handling
  // as any other.
  if (!SerializeFontReference(s, font_, [this](Font* font) { SetFont(font); })) return false;
  // The order is colour, flags, shadow x, shadow y, shadow alpha, line spacing, and it has to
  // match the copies back below. Floats travel as their bit patterns, so a line spacing of 1.0 is
  // the word 0x3F800000. Saving runs the same copies and gets its own values back.
  uint32_t words[6] = {colour_.argb, textFlags_, 0, 0, 0, 0};
  std::memcpy(&words[2], &shadowOffset_.x, 4);
  std::memcpy(&words[3], &shadowOffset_.y, 4);
  std::memcpy(&words[4], &shadowAlpha_, 4);
  std::memcpy(&words[5], &lineSpacing_, 4);
  if (!s->Serialize32(words, 6)) return false;
  colour_ = Color(words[0]);
  textFlags_ = words[1];
  std::memcpy(&shadowOffset_.x, &words[2], 4);
  std::memcpy(&shadowOffset_.y, &words[3], 4);
  std::memcpy(&shadowAlpha_, &words[4], 4);
  std::memcpy(&lineSpacing_, &words[5], 4);
  // Progress and the character count exist from version 2 on; a version 1 record leaves both as
  // they are.
  if (version >= 2) {
    uint32_t reveal[2] = {0, progressChars_};
    std::memcpy(&reveal[0], &progress_, 4);
    if (!s->Serialize32(reveal, 2)) return false;
    std::memcpy(&progress_, &reveal[0], 4);
    progressChars_ = reveal[1];
  }
  // Version 3 adds the scale and its flag. Both are stored, since the flag is not worked out again
  // from the scale here.
  if (version >= 3) {
    uint32_t scale;
    std::memcpy(&scale, &fontScale_, 4);
    if (!s->SerializeBools(&unscaled_, 1) || !s->Serialize32(&scale, 1)) return false;
    std::memcpy(&fontScale_, &scale, 4);
  }
  return true;
}

VYR_CLASS(GUITextWidget, GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(GUITextWidget)

}  // namespace Vyr
