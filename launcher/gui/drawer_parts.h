#pragma once
// Drawing pieces the launcher drawer's looks share: colour arithmetic, the pad-mode test, blend
// switches and the painter of atlas sprites (single, tiled, at a hot spot, banded strips).
#include <algorithm>
#include <cstdint>

#include "engine/render/graphics.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/texture.h"
#include "engine/storage/root.h"

namespace OrvDrawerParts {

constexpr int kBlendNormal = 1;
constexpr int kBlendAdditive = 2;

// Each 8-bit channel becomes (a x b) >> 8.
inline uint32_t ColourProduct(uint32_t a, uint32_t b) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= ((ca * cb) >> 8) << shift;
  }
  return out;
}

inline uint32_t WithAlphaFactor(uint32_t colour, float factor) {
  uint32_t alpha = static_cast<uint32_t>(std::clamp(static_cast<float>(colour >> 24) * factor, 0.0f, 255.0f));
  return (colour & 0x00FFFFFFu) | (alpha << 24);
}

// Each 8-bit channel moved from `from` towards `to` by t (0..1).
inline uint32_t ColourLerp(uint32_t from, uint32_t to, float t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float a = static_cast<float>((from >> shift) & 255), b = static_cast<float>((to >> shift) & 255);
    out |= static_cast<uint32_t>(std::clamp(a + (b - a) * t, 0.0f, 255.0f)) << shift;
  }
  return out;
}

// Asks the coming frames for the background's post-process pass (on a device with shaders); `held`
// remembers the request so that ReleaseSceneFade gives it back once.
inline void RequestSceneFade(bool& held) {
  if (held || !DX8::ShadersSupported()) return;
  ++DX8::GraphicsState.postProcessNextFrame;
  held = true;
}

inline void ReleaseSceneFade(bool& held) {
  if (!held) return;
  held = false;
  if (DX8::GraphicsState.postProcessNextFrame > 0) --DX8::GraphicsState.postProcessNextFrame;
}

// Ends the background's post-process pass of this frame (asked for through postProcessNextFrame) with
// the scene desaturated and darkened by `amount`, 0..1, so a window drawn next stands out.
inline void FadeScene(float amount) {
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  DX8::FlushBatch(false);
  g.postProcessFlags |= DX8::PP_SATURATION;
  g.saturation = amount;
  g.postProcessColor = ColourLerp(0xFFFFFFFFu, 0xFF646464u, amount);
  DX8::EndPostProcess();
}

inline bool PadMode() {
  Vyr::Root* root = Vyr::Root::Instance();
  if (!root) return false;
  const Vyr::InputState& input = root->GetInputState();
  return input.padMode && input.cursorUsers >= 0;
}

inline void SetBlend(int mode) {
  if (DX8::IsDeviceUsable()) DX8::SetBlendMode(mode);
}


// The four atlas primitives.
class AtlasPainter {
 public:
  explicit AtlasPainter(Vyr::Texture* atlas) : atlas_(atlas) {}

  const Vyr::SpriteRecord* Sprite(int index) const {
    if (!atlas_ || index < 0 || static_cast<uint32_t>(index) >= atlas_->GetSpriteCount()) return nullptr;
    return &atlas_->GetSprite(static_cast<uint32_t>(index));
  }
  float Width(int index) const {
    const Vyr::SpriteRecord* s = Sprite(index);
    return s ? static_cast<float>(s->width) : 0.0f;
  }
  float Height(int index) const {
    const Vyr::SpriteRecord* s = Sprite(index);
    return s ? static_cast<float>(s->height) : 0.0f;
  }
  void Bind() const {
    if (atlas_ && DX8::IsDeviceUsable()) DX8::SetTexture(atlas_->GetDeviceTexture());
  }

  void Rect(int index, uint32_t colour, float x0, float y0, float x1, float y1) const {
    const Vyr::SpriteRecord* s = Sprite(index);
    if (!s) return;
    Bind();
    Vyr::DrawRect(x0, y0, x1, y1, 0, colour, s->left, s->top, s->right, s->bottom);
  }

  void TileH(int index, uint32_t colour, float x0, float y0, float x1, float y1) const {
    const Vyr::SpriteRecord* s = Sprite(index);
    if (!s || x1 - x0 <= 0) return;
    Bind();
    float w = static_cast<float>(s->width);
    if (w <= 0) return;
    float x = x0;
    while (x1 - x > w) {
      Vyr::DrawRect(x, y0, x + w, y1, 0, colour, s->left, s->top, s->right, s->bottom);
      x += w;
    }
    float right = s->left + ((x1 - x) / w) * (s->right - s->left);
    Vyr::DrawRect(x, y0, x1, y1, 0, colour, s->left, s->top, right, s->bottom);
  }

  void TileV(int index, uint32_t colour, float x0, float y0, float x1, float y1) const {
    const Vyr::SpriteRecord* s = Sprite(index);
    if (!s || y1 - y0 <= 0) return;
    Bind();
    float h = static_cast<float>(s->height);
    if (h <= 0) return;
    float y = y0;
    while (y1 - y > h) {
      Vyr::DrawRect(x0, y, x1, y + h, 0, colour, s->left, s->top, s->right, s->bottom);
      y += h;
    }
    float bottom = s->top + ((y1 - y) / h) * (s->bottom - s->top);
    Vyr::DrawRect(x0, y, x1, y1, 0, colour, s->left, s->top, s->right, bottom);
  }

  // A sprite at its own size with its hot spot on (x, y).
  void AtHotSpot(int index, uint32_t colour, float x, float y) const {
    const Vyr::SpriteRecord* s = Sprite(index);
    if (!s) return;
    float left = x - s->hotX, top = y - s->hotY;
    Rect(index, colour, left, top, left + s->width, top + s->height);
  }

  // A sprite at its own width and height with its vertical middle on mid.
  void Centred(int index, uint32_t colour, float x, float mid) const {
    Rect(index, colour, x, mid - Height(index) / 2, x + Width(index), mid + Height(index) / 2);
  }

  void Banded(float x0, float y0, float x1, float y1, int left, int middle, int right, bool fullHeight,
              uint32_t colour) const {
    auto bottom = [&](int index) { return fullHeight ? y1 : y0 + Height(index); };
    Rect(left, colour, x0, y0, x0 + Width(left), bottom(left));
    Rect(right, colour, x1 - Width(right), y0, x1, bottom(right));
    TileH(middle, colour, x0 + Width(left), y0, x1 - Width(right), bottom(middle));
  }

 private:
  Vyr::Texture* atlas_;
};

}  // namespace OrvDrawerParts
