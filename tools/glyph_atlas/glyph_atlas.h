#pragma once
// Glyphs of a TrueType face rasterised and packed into one white image with coverage in alpha, for
// the tools that write bitmap fonts.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace Vyr::Tools {

struct AtlasGlyph {
  uint32_t codePoint;
  int width, rows, left, top, advance;
  std::vector<uint8_t> coverage;
  int x = 0, y = 0;
};

// The code points the face has a glyph for, rendered at the face's current size; the others are
// left out, so they draw as blanks.
std::vector<AtlasGlyph> RasterGlyphs(FT_Face face, const std::vector<uint32_t>& codePoints);
// The face's advance of a space, in pixels.
int SpaceAdvance(FT_Face face);
// Shelf packing with one pixel between glyphs; returns the image height, a power of two.
uint32_t PackGlyphs(std::vector<AtlasGlyph>& glyphs, uint32_t width);
// Fills `rgba` (width x height pixels) white and transparent, then writes each glyph's coverage
// into the alpha of its place.
void PaintGlyphs(uint8_t* rgba, uint32_t width, uint32_t height, const std::vector<AtlasGlyph>& glyphs);

// The sprite table of the packed image (record 0 the whole image, glyph n record n + 1, hot spots
// top-left) and the font object tree naming `imageName` as its texture.
struct GlyphFontMetrics {
  int spaceAdvance = 0;
  int ascender = 0;
  int lineHeight = 0;
};
bool WriteGlyphFont(const std::vector<AtlasGlyph>& glyphs, uint32_t width, uint32_t height,
                    const GlyphFontMetrics& metrics, const std::string& fontName, const std::string& imageName,
                    std::vector<uint8_t>& spriteTable, std::vector<uint8_t>& fontTree);

}  // namespace Vyr::Tools
