// The drawer base's paper-sheet primitives: shadows, inner ornaments, borders and panels of the
// paper widget.
#include <algorithm>
#include <cmath>
#include <utility>

#include "dungeon/gui/drawer_look_helpers.h"
#include "dungeon/gui/gui_drawer_base.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"

using namespace EmwDrawerLook;

namespace {

void Untextured() { DX8::SetTexture(nullptr); }

// The start of a run's pattern: a share of the sprite's width.
float PatternStart(const Vyr::Texture* texture, int sprite, float variation) {
  const Vyr::SpriteRecord* s = SpriteIn(texture, sprite);
  return s ? std::floor(W(*s) * std::clamp(variation, 0.0f, 1.0f)) : 0.0f;
}

}  // namespace

void EmwGUIDrawerBase::DrawPaperShadow(const Vyr::GUIRect& rect, uint32_t colour, const Vyr::GUIRect* hidden) {
  Untextured();
  // Four layers, each 8 units further in, so the edges stay faint and the middle dense.
  constexpr int kLayers = 4;
  constexpr float kStep = 8.0f;
  const uint32_t layer = TimesAlpha(colour & 0xFF000000u, 0.18f);
  for (int i = 0; i < kLayers; ++i) {
    const float inset = kStep * static_cast<float>(i);
    if (rect.right - rect.left <= 2 * inset || rect.bottom - rect.top <= 2 * inset) break;
    const float l = rect.left + inset, t = rect.top + inset, r = rect.right - inset, b = rect.bottom - inset;
    if (!hidden || hidden->left >= r || hidden->right <= l || hidden->top >= b || hidden->bottom <= t) {
      Vyr::DrawRect(l, t, r, b, 0, layer);
      continue;
    }
    // The layer around the hidden part, in bands: above and below it the whole width, beside it
    // its height. A software rasteriser would shade every hidden pixel four times.
    const float ht = std::max(t, hidden->top), hb = std::min(b, hidden->bottom);
    if (ht > t) Vyr::DrawRect(l, t, r, ht, 0, layer);
    if (hb < b) Vyr::DrawRect(l, hb, r, b, 0, layer);
    if (hidden->left > l) Vyr::DrawRect(l, ht, std::min(r, hidden->left), hb, 0, layer);
    if (hidden->right < r) Vyr::DrawRect(std::max(l, hidden->right), ht, r, hb, 0, layer);
  }
}

void EmwGUIDrawerBase::DrawPaperOrnament(const Vyr::GUIRect& rect, uint32_t colour, int size) {
  const float in = static_cast<float>(size);
  const float x0 = rect.left + in, y0 = rect.top + in, x1 = rect.right - in, y1 = rect.bottom - in;
  if (x1 <= x0 || y1 <= y0) return;
  Untextured();
  Vyr::DrawRectOutline(x0, y0, x1, y1, 0, 1.0f, colour);
  constexpr float kDot = 3.0f;
  for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x1, y1}, std::pair{x0, y1}})
    Vyr::DrawRect(x - kDot, y - kDot, x + kDot, y + kDot, 0, colour);
}

void EmwGUIDrawerBase::DrawPaperOrnamentAlt(const Vyr::GUIRect& rect, uint32_t colour) {
  Untextured();
  for (float in : {8.0f, 12.0f}) {
    const float x0 = rect.left + in, y0 = rect.top + in, x1 = rect.right - in, y1 = rect.bottom - in;
    if (x1 <= x0 || y1 <= y0) return;
    Vyr::DrawRectOutline(x0, y0, x1, y1, 0, 1.0f, colour);
  }
}

void EmwGUIDrawerBase::DrawPaperBorder(const Vyr::GUIRect& rect, uint32_t colour, int thickness, float variation) {
  Vyr::Texture* texture = GetGuiTexture();
  if (!HasSprites(texture, 36)) return;
  const Vyr::SpriteRecord* s = &texture->GetSprite(0);
  // The vertical runs are thicker than the horizontal ones: the horizontal runs stop short of them.
  const float inX = std::min(W(s[34]), W(s[36])), width = rect.right - rect.left - 2 * inX;
  const float height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  // The pattern shift differs per edge so the four edges do not tear in step.
  const float v[4] = {variation, std::fmod(variation + 0.25f, 1.0f), std::fmod(variation + 0.5f, 1.0f),
                      std::fmod(variation + 0.75f, 1.0f)};
  DrawTiledSprite(texture, 33, rect.left + inX, rect.top, width, 0, PatternStart(texture, 33, v[0]), 1, colour,
                  colour);
  DrawTiledSpriteVertical(texture, 34, rect.right, rect.top, height, 0, PatternStart(texture, 34, v[1]), 1, colour,
                          colour);
  DrawTiledSprite(texture, 35, rect.left + inX, rect.bottom, width, 0, PatternStart(texture, 35, v[2]), 0, colour,
                  colour);
  DrawTiledSpriteVertical(texture, 36, rect.left, rect.top, height, 0, PatternStart(texture, 36, v[3]), 0, colour,
                          colour);
  (void)thickness;  // the atlas runs carry their own thickness
}

void EmwGUIDrawerBase::DrawPaperBorderFlat(float left, float top, float width, float height, uint32_t colour,
                                           int thickness) {
  if (width <= 0 || height <= 0) return;
  Untextured();
  const float line = std::max(1.0f, static_cast<float>(thickness) / 5.0f);
  Vyr::DrawRectOutline(left, top, left + width, top + height, 0, line, colour);
}

void EmwGUIDrawerBase::DrawPanel(float width, float height, uint32_t colour, float scale) {
  if (width <= 0 || height <= 0) return;
  Untextured();
  Vyr::DrawRect(0, 0, width, height, 0, colour);
  // A darker rim, as wide as the scale asks.
  const uint32_t rim = (colour & 0xFF000000u) | ((colour >> 1) & 0x007F7F7Fu);
  Vyr::DrawRectOutline(0, 0, width, height, 0, std::max(1.0f, 2.0f * scale), rim);
}
