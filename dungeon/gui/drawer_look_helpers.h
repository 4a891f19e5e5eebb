#pragma once
// Small helpers shared by the drawer base's runs, painters and tooltips.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/texture.h"

namespace EmwDrawerLook {

// The record of sprite `id`, or null when the texture is missing or its table does not hold the id.
inline const Vyr::SpriteRecord* SpriteIn(const Vyr::Texture* texture, int id) {
  if (!texture || id < 0 || static_cast<uint32_t>(id) >= texture->GetSpriteCount()) return nullptr;
  return &texture->GetSprite(static_cast<uint32_t>(id));
}

// Whether the table holds every id up to `last`.
inline bool HasSprites(const Vyr::Texture* texture, int last) { return SpriteIn(texture, last) != nullptr; }

// A byte from a float, truncated and kept within 0 to 255.
inline uint32_t ByteOf(float value) {
  if (!(value > 0)) return 0;
  return value >= 255.0f ? 255u : static_cast<uint32_t>(value);
}

// The colour with its alpha byte replaced.
inline uint32_t WithAlpha(uint32_t colour, uint32_t alpha) { return (colour & 0x00FFFFFFu) | (alpha << 24); }

// The colour with its alpha byte times `factor`, truncated.
inline uint32_t TimesAlpha(uint32_t colour, float factor) {
  return WithAlpha(colour, ByteOf(static_cast<float>(colour >> 24) * factor));
}

inline float W(const Vyr::SpriteRecord& s) { return static_cast<float>(s.width); }
inline float H(const Vyr::SpriteRecord& s) { return static_cast<float>(s.height); }
inline float HX(const Vyr::SpriteRecord& s) { return static_cast<float>(s.hotX); }
inline float HY(const Vyr::SpriteRecord& s) { return static_cast<float>(s.hotY); }

}  // namespace EmwDrawerLook
