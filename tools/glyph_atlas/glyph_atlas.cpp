/*
 * Turns code points into a bitmap font in steps that share one vector of glyphs. RasterGlyphs
 * fills it, PackGlyphs gives each glyph its place, and then PaintGlyphs and WriteGlyphFont read
 * those places, so packing has to come before both. They must get the width that was packed for
 * and the height that packing returned. The vector's order also has to stay fixed while the font
 * is written, because a glyph's index decides its sprite record.
 */
#include "tools/glyph_atlas/glyph_atlas.h"

#include <algorithm>

#include "engine/render/sprite_table.h"
#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "engine/text/free_type_font.h"

namespace Vyr::Tools {

std::vector<AtlasGlyph> RasterGlyphs(FT_Face face, const std::vector<uint32_t>& codePoints) {
  std::vector<AtlasGlyph> glyphs;
  for (uint32_t c : codePoints) {
    // Index 0 is FreeType's missing-glyph shape, which would otherwise be rendered for characters
    // the face lacks.
    if (FT_Get_Char_Index(face, c) == 0 || FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // FreeType gives the advance in 64ths of a pixel, so 640 becomes 10 and a fraction is dropped.
    AtlasGlyph g{c,
                 static_cast<int>(bitmap.width),
                 static_cast<int>(bitmap.rows),
                 face->glyph->bitmap_left,
                 face->glyph->bitmap_top,
                 static_cast<int>(face->glyph->advance.x / 64),
                 {}};
    // Copied because the next load reuses the face's glyph slot. Rows in the bitmap lie pitch
    // bytes apart, which may exceed the width; the copy has no padding, and PaintGlyphs indexes it
    // that way.
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x) g.coverage.push_back(bitmap.buffer[y * bitmap.pitch + x]);
    glyphs.push_back(std::move(g));
  }
  return glyphs;
}

int SpaceAdvance(FT_Face face) {
  FT_Load_Char(face, ' ', FT_LOAD_DEFAULT);
  return static_cast<int>(face->glyph->advance.x / 64);
}

// With width 16, glyphs of 6x8, 6x5 and 4x7 land at (1,1), (8,1) and (1,10): the third would need
// 15 + 4 + 1 = 20 columns, so it opens a shelf below the 8-pixel one. The height needed is 10 + 7
// + 1 = 18, which gives 32. A glyph may be at most width - 2 wide.
uint32_t PackGlyphs(std::vector<AtlasGlyph>& glyphs, uint32_t width) {
  int x = 1, y = 1, shelf = 0;
  for (AtlasGlyph& g : glyphs) {
    if (x + g.width + 1 > static_cast<int>(width)) {
      x = 1;
      y += shelf + 1;
      shelf = 0;
    }
    g.x = x;
    g.y = y;
    x += g.width + 1;
    shelf = std::max(shelf, g.rows);
  }
  uint32_t height = 16;
  while (height < static_cast<uint32_t>(y + shelf + 1)) height *= 2;
  return height;
}

void PaintGlyphs(uint8_t* rgba, uint32_t width, uint32_t height, const std::vector<AtlasGlyph>& glyphs) {
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    uint8_t* p = rgba + i * 4;
    // White even where transparent, so filtering at a glyph's edge blends in no dark colour.
    p[0] = p[1] = p[2] = 255;
    p[3] = 0;
  }
  for (const AtlasGlyph& g : glyphs)
    for (int row = 0; row < g.rows; ++row)
      for (int col = 0; col < g.width; ++col)
        rgba[(static_cast<size_t>(g.y + row) * width + static_cast<size_t>(g.x + col)) * 4 + 3] =
            g.coverage[static_cast<size_t>(row) * g.width + col];
}

bool WriteGlyphFont(const std::vector<AtlasGlyph>& glyphs, uint32_t width, uint32_t height,
                    const GlyphFontMetrics& metrics, const std::string& fontName, const std::string& imageName,
                    std::vector<uint8_t>& spriteTable, std::vector<uint8_t>& fontTree) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Record 0 spans the whole image, which is why glyph records start at 1.
  std::vector<SpriteRecord> records(1);
  records[0].width = static_cast<uint16_t>(width);
  records[0].height = static_cast<uint16_t>(height);
  records[0].hotX = static_cast<int16_t>(width / 2);
  records[0].hotY = static_cast<int16_t>(height / 2);
  records[0].right = 1;
  records[0].bottom = 1;
  for (const AtlasGlyph& g : glyphs) {
    SpriteRecord r;
    r.width = static_cast<uint16_t>(g.width);
    r.height = static_cast<uint16_t>(g.rows);
    // Edges are fractions of the image: x 8 and width 6 in a 16-pixel image give 0.5 to 0.875.
    r.left = g.x / w;
    r.right = (g.x + g.width) / w;
    r.top = g.y / h;
    r.bottom = (g.y + g.rows) / h;
    records.push_back(r);
  }
  StrongRef<VectorFile> table(new VectorFile());
  WriteSpriteTable(*table, records, width, height);

  StrongRef<FreeTypeFont> font(new FreeTypeFont(fontName));
  font->SetSpaceSize(metrics.spaceAdvance);
  // The font measures downwards from the baseline, so heights above it are negated, here and for
  // each glyph's top.
  font->SetMaxBearingY(-metrics.ascender);
  font->SetMaxBearingYDown(0);
  font->SetFontHeight(static_cast<uint32_t>(metrics.lineHeight));
  font->SetTexture(new Texture(imageName));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const AtlasGlyph& g = glyphs[i];
    font->Glyphs()[g.codePoint] = GlyphInfo{static_cast<uint16_t>(i + 1), static_cast<int16_t>(g.left),
                                            static_cast<int16_t>(-g.top), static_cast<int16_t>(g.advance)};
  }
  StrongRef<VectorFile> tree(new VectorFile());
  {
    BasicSerializator writer(tree.Get());
    if (!writer.SaveHierarchy(font.Get())) return false;
  }
  // Both outputs are assigned only after the save succeeded, so a false return leaves them as they
  // were.
  spriteTable = table->Bytes();
  fontTree = tree->Bytes();
  return true;
}

}  // namespace Vyr::Tools
