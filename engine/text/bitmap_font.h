#pragma once
// The glyph look-up of the bitmap font: glyph images as sprites of one texture and a table from code
// points to glyphs.
#include <cstdint>
#include <unordered_map>

#include "engine/text/glyph_renderer.h"

namespace Vyr {

// Looks glyphs up in the font's table; drawing and measuring see the same glyphs.
class FreeTypeFontGlyphProvider {
 public:
  const GlyphInfo* FindGlyph(uint32_t codePoint, bool forDrawing) const {
    auto it = glyphs.find(codePoint);
    return it == glyphs.end() ? nullptr : &it->second;
  }
  std::unordered_map<uint32_t, GlyphInfo> glyphs;
};

}  // namespace Vyr
