/*
 * Draws one logo and its texts at the rectangle its owner sets, and builds the click hints. The
 * pedestal's drawing calls Render and then DrawTexts inside a transform scaled by HoverScale, and
 * both put the fade through the same curve, so picture and text appear together. Render bends the
 * sprite through Warp, while DrawTexts stacks the name and up to two hints, using the height
 * DrawText returns to keep them apart. The texture, the fonts and the UI size are fetched once in
 * the constructor and kept until the destructor.
 */
#include "launcher/menu/pedestal_logo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/text/text_markup.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "engine/text/font.h"
#include "engine/text/font_manager.h"
#include "launcher/gui/settings.h"

namespace {
Vyr::Object* CreateNamed(const char* name) { return new OrvPedestalLogo(name ? name : ""); }
Vyr::RefObj* CreateDefault() { return new OrvPedestalLogo("unnamed"); }

constexpr float kPi = 3.14159265f;
// Five cells each way make 25 quads from 36 distinct corners.
constexpr int kGrid = 5;
constexpr uint32_t kTextFlags = 18;  // centred both ways, wrapped
constexpr float kTextScale = 0.9f;

uint32_t WhiteWithAlpha(float a) {
  const auto alpha = static_cast<uint32_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f);
  return alpha << 24 | 0x00FFFFFFu;
}
}  // namespace

VYR_IMPLEMENT_CLASS(OrvPedestalLogo, "OrvPedestalLogo", &CreateNamed, &CreateDefault, nullptr, nullptr,
                    VYR_BASE(OrvPedestalLogo, Vyr::AppObject))

float OrvPedestalEase(float u) {
  // Two parabolas that meet at 0.5: u 0.25 gives 0.125 and u 0.75 gives 0.875. The input isn't
  // clamped, and above 1 the curve falls again, so callers keep u within 0..1.
  const float d = 2.0f * u;
  return d < 1.0f ? 0.5f * d * d : -0.5f * ((d - 1.0f) * (d - 3.0f) - 1.0f);
}

OrvPedestalLogo::OrvPedestalLogo(std::string objectName, int32_t spriteIndex, const std::string& productName,
                                 Vyr::Color logoColour, bool guiOff)
    : Vyr::AppObject(std::move(objectName)),
      sprite(spriteIndex),
      name(productName),
      colour(logoColour),
      launcherGuiOff(guiOff) {
  // The references obtained here and for the two fonts are given back in the destructor.
  texture_ = Vyr::TextureManager::Get()->GetTexture("textures\\orv_logo.tex", true);
  // Read once, so the fonts chosen below and the spacing in DrawTexts agree for the logo's whole
  // life, even if the setting changes meanwhile.
  bigUi_ = OrvSettings::Instance()->GetBigUI();
  Vyr::FontManager* fonts = Vyr::FontManager::Get();
  titleFont_ = fonts->GetFont(bigUi_ ? "fonts\\tiresias22pt.vyr" : "fonts\\tiresias18pt.vyr_fnt", true);
  smallFont_ = fonts->GetFont(bigUi_ ? "fonts\\tiresias17pt.vyr" : "fonts\\tiresias12pt.vyr_fnt", true);
}

OrvPedestalLogo::~OrvPedestalLogo() {
  for (Vyr::RefObj* held : {static_cast<Vyr::RefObj*>(texture_), static_cast<Vyr::RefObj*>(titleFont_),
                            static_cast<Vyr::RefObj*>(smallFont_)})
    if (held) held->Release();
}

float OrvPedestalLogo::HoverScale(float h) {
  // A cubic ease-out on either side of zero: 0.5 gives about 1.044 and 1 gives 1.05. Zero takes
  // the other branch and yields exactly 1, so the two halves join without a jump.
  if (h > 0.0f) return 1.0f + 0.05f * (std::pow(h - 1.0f, 3.0f) + 1.0f);
  return 1.0f - 0.05f * (std::pow(-h - 1.0f, 3.0f) + 1.0f);
}

Vyr::Point2D<float> OrvPedestalLogo::Warp(float x, float y, float time) {
  // The result depends on position and time alone, so neighbouring quads get the same point for a
  // shared corner and no gap opens between them.
  const float wx = x + kWarp * Vyr::PerlinNoise3D(0.5f * x + time, 0.5f * y + time, 1.33f);
  const float wy = y + kWarp * Vyr::PerlinNoise3D(0.5f * y + time, 0.5f * wx + time, 1.33f);
  return {wx, wy};
}

void OrvPedestalLogo::Render(float fade, float time) {
  // The glow is the sprite right after the logo, so both must exist: logo 42 needs at least 44
  // sprites. The negative test comes before the cast to unsigned.
  if (!texture_ || sprite < 0 || static_cast<uint32_t>(sprite) + 1 >= texture_->GetSpriteCount()) return;
  // The sine makes the fade rise early and the ease softens both ends: a fade of 0.5 gives about
  // 0.83.
  const float a = OrvPedestalEase(std::sin(fade * kPi / 2.0f));
  if (a <= 0.0f) return;
  const float cx = (left + right) / 2.0f;
  DX8::SetBlendMode(2);
  texture_->DrawEx(static_cast<uint32_t>(sprite) + 1, cx, launcherGuiOff ? top + 115.0f : top, 0.0f, 2.0f, 2.0f,
                   0.0f, WhiteWithAlpha(a));
  DX8::SetBlendMode(1);

  // The logo as a grid of quads whose corners wobble; the texture follows the unwarped grid.
  const Vyr::SpriteRecord& s = texture_->GetSprite(static_cast<uint32_t>(sprite));
  // Quads don't apply the sprite's anchor, so it is taken off here to line the grid up with the
  // anchor at (cx, top).
  const float x0 = cx - static_cast<float>(s.hotX), y0 = top - static_cast<float>(s.hotY);
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  const uint32_t c = WhiteWithAlpha(a);
  DX8::SetTexture(texture_->GetDeviceTexture());
  auto corner = [&](int i, int j) {
    const float fx = static_cast<float>(i) / kGrid, fy = static_cast<float>(j) / kGrid;
    const Vyr::Point2D<float> p = Warp(x0 + fx * w, y0 + fy * h, time);
    return DX8::Vertex{p.x, p.y, 0.0f, c, s.left + fx * (s.right - s.left), s.top + fy * (s.bottom - s.top)};
  };
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i)
      DX8::AddQuad(DX8::Quad{{corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)}});
}

float OrvPedestalLogo::DrawText(Vyr::Font* font, const std::string& text, float l, float t, float r, float b,
                                float fade) {
  // A height of 0 tells DrawTexts that nothing was drawn.
  if (!font || text.empty()) return 0.0f;
  const Vyr::Color c = Vyr::Color::ScaleAlpha(colour, fade);
  const Vyr::TextRect rect{l, t, r, b};
  font->RenderTextInRectScaled(rect, 0, kTextFlags, text.c_str(), kTextScale, c.argb, 1.0f, 0, nullptr);
  // Measured with the same rectangle, flags and scale as the drawing, so the height includes the
  // wrapped lines.
  return font->GetTextHeightInRectScaled(rect, 0, kTextFlags, text.c_str(), kTextScale, 1.0f, 0, nullptr);
}

void OrvPedestalLogo::DrawTexts(float fade) {
  const float A = bigUi_ ? 180.0f : 200.0f, L = bigUi_ ? 30.0f : 20.0f;
  const float u = (left + right) / 2.0f, w = bottom;
  const float t = OrvPedestalEase(std::sin(fade * kPi / 2.0f));
  const float nameTop = w - 160.0f - (bigUi_ ? 20.0f : 0.0f);
  // The product's name and its option's name come from the downloaded configuration: drawn as written.
  DrawText(titleFont_, Vyr::TextMarkup::Escape(name), u - A / 2, nameTop, u + A / 2, nameTop + 50.0f, t);
  float first = 0.0f;
  if (primary)
    first = DrawText(smallFont_, GetClickHint(false, Vyr::TextMarkup::Escape(subtitle)), u - 0.55f * A, w - 110.0f,
                     u + 0.55f * A, w - 90.0f, t);
  if (secondary) {
    // The second hint sits 20 or 30 units lower even when there is no first one. If the first is
    // taller than one and a half lines, it has wrapped, and another 20 units make room: with a
    // font height of 16 that happens above 24.
    float down = L;
    if (smallFont_ && first > 1.5f * static_cast<float>(smallFont_->GetFontHeight())) down += 20.0f;
    DrawText(smallFont_, GetClickHint(true, std::string()), u - 0.55f * A, w - 110.0f + down, u + 0.55f * A,
             w - 90.0f + down, t);
  }
}

// Forms the string table key: a right click with a parameter under the pad cursor gives
// "rclick_param_pad". The longest key has 18 characters, well within the buffer.
std::string OrvPedestalLogo::ClickHintId(bool rightButton, bool withParameter) {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The pad wins over touch: a pad-driven pointer reads the "_pad" texts.
  const char* suffix = input.IsPadCursor() ? "_pad" : input.GetTouchSource() ? "_touch" : "";
  char id[64];
  std::snprintf(id, sizeof id, withParameter ? "%cclick_param%s" : "%cclick%s", rightButton ? 'r' : 'l', suffix);
  return id;
}

std::string OrvPedestalLogo::GetClickHint(bool rightButton, const std::string& parameter) {
  const std::string& text = Vyr::Root::Get()->GetStringTable().GetString(ClickHintId(rightButton, !parameter.empty()));
  // Without a parameter the key had no "_param" part, so the text is returned as it stands.
  if (parameter.empty()) return text;
  return Vyr::FormatString(text, 1, std::string_view(parameter));
}
