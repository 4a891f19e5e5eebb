/*
 * Copies a texture's image into memory for editing and puts it back on request. The constructor
 * fills pixels_ from the device texture, Sprites parses a text into a range tied to this modifier,
 * and Commit draws pixels_ back once changed_ has been set. pixels_ stays null when there is no
 * image to read, and Commit then draws nothing. The two free functions convert colours between RGB
 * and HSL, with hue as a fraction of a full turn.
 */
#include "engine/render/texture_modifier.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/sprite_range.h"
#include "engine/render/texture.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(TextureModifier, "TextureModifier", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(TextureModifier, RefObj))

HslColour RgbToHsl(float r, float g, float b) {
  float max = std::max({r, g, b}), min = std::min({r, g, b});
  HslColour hsl;
  hsl.l = (max + min) / 2;
  // A grey has no hue, and returning here keeps `d` from being zero in the divisions below.
  if (max == min) return hsl;
  float d = max - min;
  hsl.s = hsl.l <= 0.5f ? d / (max + min) : d / (2 - max - min);
  // Adding 1 keeps reds with g below b from getting a negative hue: (1, 0, 0.5) gives -1/12 + 1,
  // about 0.917.
  if (max == r)
    hsl.h = ((g - b) / d) / 6 + (g < b ? 1.f : 0.f);
  else if (max == g)
    hsl.h = ((b - r) / d + 2) / 6;
  else
    hsl.h = ((r - g) / d + 4) / 6;
  return hsl;
}

void HslToRgb(float h, float s, float l, float& r, float& g, float& b) {
  if (s == 0) {
    r = g = b = l;
    return;
  }
  float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
  float p = 2 * l - q;
  // Wraps once in each direction, so h may lie up to two thirds outside 0 to 1. For h 0, s 1, l
  // 0.5, q is 1 and p is 0, which gives pure red.
  auto channel = [&](float t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.f / 6) return p + (q - p) * 6 * t;
    if (t < 1.f / 2) return q;
    if (t < 2.f / 3) return p + (q - p) * (2.f / 3 - t) * 6;
    return p;
  };
  r = channel(h + 1.f / 3);
  g = channel(h);
  b = channel(h - 1.f / 3);
}

// ---- TextureModifier ----

TextureModifier::TextureModifier(Texture* texture, uint32_t margin)
    : texture_(texture), margin_(static_cast<uint16_t>(margin)) {
  if (!texture || !texture->GetDeviceTexture() || texture->GetWidth() == 0 || texture->GetHeight() == 0) return;
  pixels_ = std::make_unique<RgbaImage>(texture->GetWidth(), texture->GetHeight());
  if (pixels_->IsEmpty() || !DX8::CopyImageFromTexture(*pixels_, texture->GetDeviceTexture(), 0, 0, texture->GetWidth(),
                                 texture->GetHeight()))
    pixels_.reset();
}

TextureModifier::~TextureModifier() = default;

SpriteRange* TextureModifier::Sprites(const char* text, bool skipComposites) {
  auto* range = new SpriteRange(this, skipComposites);
  range->Parse(text);
  ranges_.emplace_back(range);
  return range;
}

std::array<int, 4> TextureModifier::GetSpriteRect(uint32_t index) const {
  if (!texture_) {
    Log(LOG_ERROR, "TextureModifier: no texture");
    return {0, 0, 0, 0};
  }
  if (index >= texture_->GetSpriteCount()) return {0, 0, 0, 0};
  const SpriteRecord& s = texture_->GetSprite(index);
  float w = static_cast<float>(texture_->GetWidth()), h = static_cast<float>(texture_->GetHeight());
  float m = margin_;
  int W = static_cast<int>(texture_->GetWidth()), H = static_cast<int>(texture_->GetHeight());
  // The margin widens the rectangle on all four sides before it is clipped to the texture; right
  // and bottom are exclusive. A width of 256, s.left 0.25, s.right 0.5 and margin 2 give 62 to
  // 130.
  int left = std::max(static_cast<int>(s.left * w - m), 0);
  int top = std::max(static_cast<int>(s.top * h - m), 0);
  int right = std::min(static_cast<int>(s.right * w + m), W);
  int bottom = std::min(static_cast<int>(s.bottom * h + m), H);
  return {left, top, right, bottom};
}

void TextureModifier::Commit() {
  if (!changed_) {
    Log(LOG_WARNING, "TextureModifier::Commit(): nothing has been changed");
    return;
  }
  if (texture_ && texture_->GetDeviceTexture() && pixels_)
    DX8::DrawImageOnTexture(texture_->GetDeviceTexture(), *pixels_, 0, 0);
  changed_ = 0;
}

}  // namespace Vyr
