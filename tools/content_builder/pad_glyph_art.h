#pragma once
// The pad's button pictures that texts show through the controller entries of the sprite table:
// face buttons, shoulders, triggers, the D-pad, the sticks and the two menu buttons, at the fixed
// sprite ids of the dungeon drawer's GUI atlas.
#include <cstdint>
#include <map>
#include <string>

#include "tools/content_builder/font_raster.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

inline constexpr int kPadGlyphSide = 24;

// The button letters' and captions' sizes of one font; the art draws through them, so they outlive
// the sprite sheet's build.
struct PadGlyphFonts {
  GlyphRasterizer letter, caption;
  bool Open(const std::string& ttfPath, std::string& error);
};

// Adds one picture per fixed controller sprite; false with `error` when an id is taken already.
bool AddPadGlyphArt(std::map<uint32_t, SpriteArt>& art, PadGlyphFonts& fonts, std::string& error);

}  // namespace Vyr::Content
