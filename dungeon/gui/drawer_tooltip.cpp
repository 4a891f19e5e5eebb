// The drawer base's tooltips: a soft shadow, a dark outlined panel with a light border, paper and a
// faded frame over it, and separator lines that may carry a label.
#include <algorithm>

#include "dungeon/gui/drawer_look_helpers.h"
#include "dungeon/gui/gui_drawer_base.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/storage/root.h"
#include "engine/text/font.h"

using namespace EmwDrawerLook;

namespace {

// Colour kinds of the tooltip look.
constexpr int kLabelColour = 0, kPanelColour = 4, kBorderColour = 10, kOutlineColour = 18;

void UnbindTexture() {
  if (DX8::IsDeviceUsable()) DX8::SetTexture(nullptr);
}

// Channel-wise product of two colours, each channel (a * b) >> 8.
uint32_t Modulate(uint32_t a, uint32_t b) {
  uint32_t out = 0;
  // Shifting by 8 divides by 256, not 255, so even white times white gives 254, and 255 times 128
  // gives 127. Alpha is multiplied like the other channels.
  for (int shift = 0; shift < 32; shift += 8) out |= ((((a >> shift) & 0xFFu) * ((b >> shift) & 0xFFu)) >> 8) << shift;
  return out;
}

}  // namespace

void EmwGUIDrawerBase::DrawTooltipBack(float width, float height, Vyr::Color, float alpha) {
  // Paints from back to front: shadow, outline, panel, then the light border. Without the needed
  // sprites the shadow or border is left out, but the panel is still drawn.
  const float gx = static_cast<float>(GetTooltipOffsetX()), gy = static_cast<float>(GetTooltipOffsetY());
  Vyr::Texture* texture = GetGuiTexture();
  // The shadow grows with the tooltip from 50 units up and is full from 175 on.
  if (HasSprites(texture, 316)) {
    const float sx = std::clamp((width - 50) * 0.008f, 0.0f, 1.0f), sy = std::clamp((height - 50) * 0.008f, 0.0f, 1.0f);
    const float base = static_cast<float>(ByteOf(alpha * 128));
    // At alpha 1 the base is 128, and the larger of the two growth factors moves the shadow
    // between half of it and all of it: 64 for a tooltip of 50 by 50 or less, 128 once either side
    // reaches 175.
    const uint32_t A = ByteOf((std::max(sx, sy) * 0.5f + 0.5f) * base);
    const uint32_t full = WithAlpha(0xFFFFFFFFu, A);
    // The alpha at each strip's far end falls with that side's own growth. With a width of 300 and
    // a height of 100, sy is 0.4, so the right strip fades from 128 to about 51.
    const uint32_t alongY = WithAlpha(0xFFFFFFFFu, ByteOf(static_cast<float>(A) * sy));
    const uint32_t alongX = WithAlpha(0xFFFFFFFFu, ByteOf(static_cast<float>(A) * sx));
    const float px = width + gx, py = height + gy;
    texture->DrawEx(314, px, py, 0, 3.5f, 3.5f, 0, full);
    // The two gaps are equal here; the strips use them crosswise.
    const uint32_t right[4] = {alongY, alongY, full, full};
    texture->DrawRotatedScaledColors(315, px, py, 0, 3.5f, (height + 2 * gx) / H(texture->GetSprite(315)), 0, right);
    const uint32_t bottom[4] = {alongX, full, full, alongX};
    texture->DrawRotatedScaledColors(316, px, py, 0, (width + 2 * gy) / W(texture->GetSprite(316)), 3.5f, 0, bottom);
  }
  // The outline and panel are plain colour, so the atlas used for the shadow must not stay bound.
  UnbindTexture();
  const float left = 5 - gx, top = 5 - gy, right = width + gx - 5, bottom = height + gy - 5;
  Vyr::DrawRectOutline(left, top, right, bottom, 0, 5, TimesAlpha(GetColor(kOutlineColour).argb, alpha));
  Vyr::DrawRect(left, top, right, bottom, 0, TimesAlpha(GetColor(kPanelColour).argb, alpha));

  if (!HasSprites(texture, 305)) return;
  const Vyr::SpriteRecord* s = &texture->GetSprite(0);
  const uint32_t border = TimesAlpha(GetColor(kBorderColour).argb, alpha);
  // The border lies one unit outside the panel: with an offset of 10 the panel starts at -5 and
  // the border at -6.
  const float X0 = 4 - gx, Y0 = 4 - gy, X1 = width + gx - 4, Y1 = height + gy - 4;
  const float cornerX[4] = {X0, X1, X1, X0}, cornerY[4] = {Y0, Y0, Y1, Y1};
  for (int i = 0; i < 4; ++i)
    texture->DrawEx(static_cast<uint32_t>(298 + i), cornerX[i], cornerY[i], 0, 1, 1, 0, border);
  // Each edge fills the space between its two corners. In a very small tooltip that length can be
  // zero or negative, and the tiled run then draws nothing.
  DrawTiledSprite(texture, 302, X0 + W(s[298]), Y0, (X1 - W(s[299])) - (X0 + W(s[298])), 0, 0, 0, border, border);
  DrawTiledSpriteVertical(texture, 303, X1, Y0 + H(s[299]), (Y1 - H(s[300])) - (Y0 + H(s[299])), 0, 0, 0, border,
                          border);
  DrawTiledSprite(texture, 304, X0 + W(s[301]), Y1, (X1 - W(s[300])) - (X0 + W(s[301])), 0, 0, 0, border, border);
  DrawTiledSpriteVertical(texture, 305, X0, Y0 + H(s[298]), (Y1 - H(s[301])) - (Y0 + H(s[298])), 0, 0, 0, border,
                          border);
}

void EmwGUIDrawerBase::DrawTooltipFront(float width, float height, Vyr::Color, float alpha) {
  UnbindTexture();
  // The paper takes alpha once, while the frame applies it twice, so at 0.5 the paper has half its
  // strength and the frame about a quarter.
  DrawPaperTreatment(width, height, 0xFFFFFFFFu, alpha);
  DrawTiledFrame(width, height, 0xFFFFFFFFu, alpha, 15);
}

void EmwGUIDrawerBase::DrawTooltipDelimiter(const std::string& caption, int captionFontKind, float captionPosition,
                                            const Vyr::GUIRect& rect, Vyr::Color colour, float alpha,
                                            bool vertical) {
  Vyr::Texture* texture = GetGuiTexture();
  uint32_t line = Modulate(colour.argb, GetColor(kBorderColour).argb);
  // Half of the line's own alpha, times the tooltip's: two opaque colours multiply to 254, which
  // gives about 127 at alpha 1.
  line = WithAlpha(line, ByteOf(alpha * 0.5f * static_cast<float>(line >> 24)));
  // A vertical separator carries no label; its caption is ignored.
  if (vertical) {
    DrawTiledSpriteVertical(texture, 305, (rect.left + rect.right) / 2, rect.top, rect.bottom - rect.top, 0, 0, 0,
                            line, line);
    return;
  }
  const float y = (rect.top + rect.bottom) / 2;
  Vyr::Font* font = caption.empty() ? nullptr : GetFont(captionFontKind);
  if (!font) {
    DrawTiledSprite(texture, 302, rect.left, y, rect.right - rect.left, 0, 0, 0, line, line);
    return;
  }
  std::string text = caption;
  // The caption serves as a key into the string table. Without a root it is shown as it stands.
  if (Vyr::Root* root = Vyr::Root::Instance()) text = root->GetStringTable().GetString(caption);
  Vyr::TextRect measured;
  font->GetTextRect(measured, 0, 0, text.c_str(), 0, 0, nullptr);
  const float tw = measured.right - measured.left, th = measured.bottom - measured.top;
  const uint32_t label = TimesAlpha(GetColor(kLabelColour).argb, alpha);
  const float textY = y + th / 2 - 4;
  if (captionPosition > 0) {
    // The position is the share of the width at which the label's middle lies. For a width of 200,
    // position 0.5 and a label 40 wide, e is 80: the line stops at 75, the text covers 80 to 120
    // and the line resumes at 125.
    const float e = (rect.right - rect.left) * captionPosition - tw / 2;
    DrawTiledSprite(texture, 302, rect.left, y, e - 5, 0, 0, 0, line, line);
    font->RenderText(rect.left + e, textY, 0, text.c_str(), label, 0, 0, nullptr);
    const float after = rect.left + e + tw + 5;
    DrawTiledSprite(texture, 302, after, y, rect.right - after, 0, tw + 10, 0, line, line);
  } else {
    // At position 0 or below the label starts at the left side, with a single line after it.
    font->RenderText(rect.left, textY, 0, text.c_str(), label, 0, 0, nullptr);
    const float after = rect.left + tw + 5;
    DrawTiledSprite(texture, 302, after, y, rect.right - after, 0, 0, 0, line, line);
  }
}

float EmwGUIDrawerBase::GetTooltipDelimiterHeight(Vyr::ToolTipDelimiter* delimiter) {
  // A separator without a caption or without a font is a bare line and takes 4 units. Otherwise
  // the height comes from the same font kind that DrawTooltipDelimiter uses, so the two must
  // change together.
  if (!delimiter || delimiter->caption.empty()) return 4;
  Vyr::Font* font = GetFont(delimiter->captionFontKind);
  return font ? static_cast<float>(font->GetFontHeight()) + 2 : 4;
}
