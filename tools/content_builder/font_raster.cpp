/*
 * Turns UTF-8 text and font outlines into pixels by way of FreeType. A rasterizer holds one face
 * at a time: Open must succeed before measuring or drawing, since both load glyphs through that
 * face. Measure and Draw walk the same decoded code points and add up the same whole-pixel
 * advances, which is what lets DrawCentred place text by its measured width. BuildBitmapFont uses
 * a rasterizer of its own for the face and metrics, then packs, paints and serializes a fixed
 * character set.
 */
#include "tools/content_builder/font_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/render/rgba_image.h"
#include "engine/render/sprite_table.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "engine/text/bitmap_font.h"
#include "tools/content_builder/canvas.h"
#include "tools/glyph_atlas/glyph_atlas.h"

namespace Vyr::Content {

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<uint8_t>(text[i]);
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes. For
    // C3 A9, 0xC3 & 0x1F gives 3, and (3 << 6) | 0x29 gives U+00E9.
    uint32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size() || (static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3F);
    }
    if (!valid) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so the bytes after it are read afresh: E2 82 41 yields
      // U+FFFD twice and then "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

GlyphRasterizer::~GlyphRasterizer() {
  // The face belongs to the library, so it has to go first.
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

bool GlyphRasterizer::Open(const std::string& path, int pixelSize) {
  // The library is created once and kept when another font is opened; the previous face is
  // released even if the new one then fails to load.
  if (!library_ && FT_Init_FreeType(&library_) != 0) return false;
  if (face_) {
    FT_Done_Face(face_);
    face_ = nullptr;
  }
  if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
    face_ = nullptr;
    return false;
  }
  if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize)) != 0) return false;
  // FreeType gives these metrics in 64ths of a pixel.
  ascender_ = int(face_->size->metrics.ascender / 64);
  lineHeight_ = int(face_->size->metrics.height / 64);
  return true;
}

int GlyphRasterizer::Measure(const std::string& text) {
  int width = 0;
  for (uint32_t cp : DecodeUtf8(text))
    if (FT_Load_Char(face_, cp, FT_LOAD_DEFAULT) == 0) width += int(face_->glyph->advance.x / 64);
  return width;
}

int GlyphRasterizer::Draw(Canvas& canvas, float x, float baseline, const std::string& text, uint32_t colour) {
  int pen = 0;
  for (uint32_t cp : DecodeUtf8(text)) {
    // A glyph that fails to load is skipped without moving the pen, just as Measure leaves it out
    // of the width.
    if (FT_Load_Char(face_, cp, FT_LOAD_RENDER) != 0) continue;
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    int left = int(x) + pen + face_->glyph->bitmap_left;
    int top = int(baseline) - face_->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row)
      for (unsigned col = 0; col < bitmap.width; ++col) {
        // Rows are stepped by pitch, as they may be padded beyond the bitmap's width.
        uint8_t coverage = bitmap.buffer[row * bitmap.pitch + col];
        if (coverage) canvas.Blend(left + int(col), top + int(row), colour, coverage / 255.0f);
      }
    pen += int(face_->glyph->advance.x / 64);
  }
  return pen;
}

void GlyphRasterizer::DrawCentred(Canvas& canvas, float cx, float cy, const std::string& text, uint32_t colour) {
  // Capitals sit between the baseline and about 0.72 of the ascender.
  float capHeight = ascender_ * 0.72f;
  // The baseline goes half a capital's height below cy: an ascender of 20 gives 14.4, so 7.2
  // pixels down.
  Draw(canvas, cx - Measure(text) / 2.0f, cy + capHeight / 2, text, colour);
}

namespace {
std::vector<uint32_t> FontCodePoints() {
  std::vector<uint32_t> points;
  // Starts after the space, whose advance travels in the metrics instead, and leaves out 127 to
  // 160, the control codes and the no-break space.
  for (uint32_t c = 33; c <= 0x17F; ++c)
    if (c < 127 || c > 160) points.push_back(c);
  for (uint32_t c : {0x1E9Eu, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2122u})
    points.push_back(c);
  return points;
}

}  // namespace

bool BuildBitmapFont(const std::string& ttfPath, int pixelSize, const std::string& fontName,
                     const std::string& imageName, BitmapFontFiles& out, std::string& error) {
  GlyphRasterizer raster;
  if (!raster.Open(ttfPath, pixelSize)) {
    error = "cannot open the font " + ttfPath;
    return false;
  }
  FT_Face face = raster.Face();
  std::vector<Tools::AtlasGlyph> glyphs = Tools::RasterGlyphs(face, FontCodePoints());
  Tools::GlyphFontMetrics metrics{Tools::SpaceAdvance(face), raster.Ascender(), raster.LineHeight()};

  uint32_t width = 128, height = 0;
  // The first width tried is 256. Each pass packs the glyphs anew, so the positions painted below
  // are those of the last width: a height of 300 at 256 leads to a try at 512.
  do {
    width *= 2;
    height = Tools::PackGlyphs(glyphs, width);
  } while (height > width);

  RgbaImage image(width, height);
  Tools::PaintGlyphs(image.pixels, width, height, glyphs);
  StrongRef<VectorFile> tga(new VectorFile());
  if (!image.SaveTGA(tga.Get())) {
    error = "cannot write the glyph image of " + fontName;
    return false;
  }
  if (!Tools::WriteGlyphFont(glyphs, width, height, metrics, fontName, imageName, out.spriteTable, out.fontTree)) {
    error = "cannot write the font object of " + fontName;
    return false;
  }
  out.image = tga->Bytes();
  return true;
}

}  // namespace Vyr::Content
