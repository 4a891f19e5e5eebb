// Prototype looks of input boxes, key select boxes and tooltips.
#include <cmath>

#include "engine/gui/gui_key_select_box.h"
#include "engine/gui/gui_inputbox.h"
#include "engine/gui/gui_proto_drawer.h"
#include "engine/gui/proto_shapes.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"

namespace Vyr {

using namespace ProtoShapes;

namespace {

// Background and the two outlines shared by the text fields.
void FieldFrame(const GUIRect& r, Color c, bool enabled) {
  // These shapes have no texture of their own, so one left bound by an earlier draw is dropped
  // first; blending is needed because the fill is half-transparent black.
  UnbindTexture();
  EnsureAlphaBlend();
  Fill(Inset(r, 2), Color(0x80000000u));
  Outline(Inset(r, 3), 2, Rgb(c, 0.2f));
  Outline(Inset(r, 1), 2, Rgb(c, enabled ? 0.55f : 0.35f));
}

// A tooltip colour: alpha scaled and faded, red kept, green and blue scaled.
Color TooltipShade(Color c, float alpha, float fade, float green, float blue) {
  // Each product is truncated in turn: alpha 255 at 0.7 gives 178, then 89 at fade 0.5. Keep the
  // factors between 0 and 1, since the masks wrap a larger result instead of limiting it.
  const uint32_t a = static_cast<uint32_t>(std::trunc(std::trunc(static_cast<float>(c.a()) * alpha) * fade)) & 0xFFu;
  const uint32_t g = static_cast<uint32_t>(static_cast<float>(c.g()) * green) & 0xFFu;
  const uint32_t b = static_cast<uint32_t>(static_cast<float>(c.b()) * blue) & 0xFFu;
  return Color((a << 24) | (c.r() << 16) | (g << 8) | b);
}

}  // namespace

// Returns 1 even for a widget of another type. The click is handled after the text because it
// needs the rectangle that drawing returns, so a moved cursor shows from the next draw on.
int GUIProtoDrawer::DrawInputbox(GUIWidget* widget, VyrTime, Point3D<float> offset, int) {
  auto* box = Cast<GUIInputbox>(widget);
  if (!box) return 1;
  Font* font = box->GetFont() ? box->GetFont() : Tables().GetFont(0);
  // This reference keeps the font alive through AfterDraw; any new exit below must also reach the
  // Release.
  if (font) font->AddRef();
  const GUIRect r = box->GetRect(offset);
  FieldFrame(r, box->GetFilterColor(), box->IsEnabled());
  const std::string text = GetInputboxDisplayText(box);
  const GUIRect textRect = DrawInputboxText(r, font, text, box->GetCursorOffset(), box->IsEnabled(),
                                            GUIWidget::HasFocus(box), box->GetBlinkTime());
  if (box->WasClickedWhileFocused() && box->GetTextNavigation()) {
    const Point2D<float> click = box->GetClickPosition();
    box->SetCursorOffset(GetCharIndexAt(textRect, font, text, click.x, click.y));
  }
  AfterDraw(box, offset, 0);
  if (font) font->Release();
  return 1;
}

int GUIProtoDrawer::DrawKeySelectBox(GUIWidget* widget, VyrTime, Point3D<float> offset, int) {
  auto* box = Cast<GUIKeySelectBox>(widget);
  if (!box) return 1;
  Font* font = box->GetFont() ? box->GetFont() : Tables().GetFont(0);
  if (font) font->AddRef();
  // The qualified call takes GUIWidget's own GetRect even where a derived class overrides it.
  const GUIRect r = box->GUIWidget::GetRect(offset);
  FieldFrame(r, box->GetFilterColor(), box->IsEnabled());
  const std::string text = GetInputboxDisplayText(box);
  const GUIRect t = DrawFieldText(r, font, text, box->GetCursorOffset(), box->IsEnabled(), GUIWidget::HasFocus(box),
                                  box->GetBlinkTime(), {2, false});
  if (font && box->WasClickedWhileFocused() && box->GetTextNavigation()) {
    const Point2D<float> click = box->GetClickPosition();
    box->SetCursorOffset(IGUIDrawer::GetCharIndexAt(t, font, text, click.x, click.y));
  }
  AfterDraw(box, offset, 0);
  if (font) font->Release();
  return 1;
}

// Draws from 0, 0, so the caller must already have translated to the tooltip's position.
void GUIProtoDrawer::DrawTooltipBack(float width, float height, Color colour, float fade) {
  UnbindTexture();
  Fill({0, 0, width, height}, TooltipShade(colour, 0.7f, fade, 0.7f, 0.7f));
}

void GUIProtoDrawer::DrawTooltipFront(float width, float height, Color colour, float fade) {
  UnbindTexture();
  // Red stays whole: opaque white at full fade becomes red 255, green 229, blue 178 with alpha
  // 229.
  const Color c = TooltipShade(colour, 0.9f, fade, 0.9f, 0.7f);
  Outline({0, 0, width, height}, 3, c);
  Outline({0, 0, width, height}, 1, c);
}

void GUIProtoDrawer::DrawTooltipDelimiter(const std::string& caption, int captionFontKind, float captionPosition,
                                          const GUIRect& rect, Color colour, float alpha, bool vertical) {
  UnbindTexture();
  if (vertical) {
    Log(LOG_WARNING, "vertical separator not implemented in proto drawer ttips");
    return;
  }
  const Color line = TooltipShade(colour, 0.9f, alpha, 0.9f, 0.7f);
  // The caption fades with the line but keeps its full colour and skips the 0.9 alpha factor.
  const uint32_t textAlpha = static_cast<uint32_t>(std::trunc(static_cast<float>(colour.a()) * alpha)) & 0xFFu;
  const uint32_t textColour = (textAlpha << 24) | (colour.argb & 0x00FFFFFFu);
  const float cy = rect.top + (rect.bottom - rect.top) * 0.5f;
  Font* font = caption.empty() ? nullptr : Tables().GetFont(captionFontKind);
  if (!font) {
    Fill({rect.left, cy - 2, rect.right, cy + 2}, line);
    return;
  }
  std::string text = caption;
  // The caption is a string table key; without a Root it is drawn as it stands.
  if (Root* root = Root::Instance()) text = root->GetStringTable().GetString(caption);
  TextRect measured;
  font->GetTextRect(measured, 0, 0, text.c_str(), 0, 0, nullptr);
  const float tw = measured.right - measured.left, th = measured.bottom - measured.top;
  float tx = rect.left;
  // A position above 0 is the fraction of the width at which the caption is centred. For a
  // rectangle from 0 to 200 and text 40 wide, 0.5 gives tx 80 and line pieces 0 to 75 and 125 to
  // 200. At 0 the caption starts at the left edge and only the right piece is drawn.
  if (captionPosition > 0) {
    tx = rect.left + (rect.right - rect.left) * captionPosition - tw * 0.5f;
    Fill({rect.left, cy - 2, tx - 5, cy + 2}, line);
  }
  font->RenderText(tx, cy + th * 0.5f - 4, 0, text.c_str(), textColour, 0, 0, nullptr);
  // Drawing the caption came between the two line pieces, so the texture is unbound again.
  UnbindTexture();
  Fill({tx + tw + 5, cy - 2, rect.right, cy + 2}, line);
}

float GUIProtoDrawer::GetTooltipDelimiterHeight(ToolTipDelimiter* delimiter) {
  // 4 is the thickness of the bare line, cy - 2 to cy + 2. The entry adds its margins itself, so
  // they must stay out of this result.
  if (!delimiter || delimiter->caption.empty()) return 4.0f;
  Font* font = Tables().GetFont(delimiter->captionFontKind);
  return font ? static_cast<float>(font->GetFontHeight()) + 2 : 4.0f;
}

}  // namespace Vyr
