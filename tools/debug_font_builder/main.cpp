// debug_font_builder <font.ttf> <output folder> <output source>
//
// Rasterises the printable Latin-1 characters of a TrueType font at a small size into the debug
// bitmap font: "debugfont.png" (white glyphs, coverage in alpha), its sprite table
// "debugfont.png_ex" and the font object tree "debugfont.vyr". The three files are also written as
// byte arrays into a C++ source that the program builds in.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/sprite_table.h"
#include "engine/render/texture.h"
#include "engine/storage/file.h"
#include "engine/storage/serializator.h"
#include "engine/text/bitmap_font.h"

namespace {

constexpr int kPixelSize = 13;
constexpr uint32_t kAtlasWidth = 256;
constexpr const char* kImageName = "debugfont.png";
constexpr const char* kFontName = "debugfont.vyr";

struct Glyph {
  uint32_t codePoint;
  int width, rows, left, top, advance;
  std::vector<uint8_t> coverage;
  int x = 0, y = 0;
};

void WritePngRow(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// An 8-bit RGBA PNG of `rgba` (rows top first).
bool EncodePng(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, std::vector<uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) return false;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, &WritePngRow, &FlushNothing);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (uint32_t y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * width * 4));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

void AppendArray(std::string& source, const char* symbol, const std::vector<uint8_t>& bytes) {
  source += "extern const unsigned char " + std::string(symbol) + "[] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 20 == 0) source += "\n  ";
    source += std::to_string(bytes[i]) + ",";
  }
  source += "\n  0};\n";
  source += "extern const size_t " + std::string(symbol) + "Size = " + std::to_string(bytes.size()) + ";\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: debug_font_builder <font.ttf> <output folder> <output source>\n");
    return 2;
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) {
    std::fprintf(stderr, "debug_font_builder: cannot open %s\n", argv[1]);
    return 1;
  }

  // Printable Latin-1 without the spaces: a character without a glyph is a blank, and blanks are
  // where lines may break.
  std::vector<Glyph> glyphs;
  for (uint32_t c = 33; c <= 255; ++c) {
    if (c >= 127 && c <= 160) continue;
    if (FT_Get_Char_Index(face, c) == 0 || FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Glyph g{c, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), face->glyph->bitmap_left,
            face->glyph->bitmap_top, static_cast<int>(face->glyph->advance.x / 64), {}};
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x) g.coverage.push_back(bitmap.buffer[y * bitmap.pitch + x]);
    glyphs.push_back(std::move(g));
  }
  FT_Load_Char(face, ' ', FT_LOAD_DEFAULT);
  const int spaceAdvance = static_cast<int>(face->glyph->advance.x / 64);
  const int ascender = static_cast<int>(face->size->metrics.ascender / 64);
  const int lineHeight = static_cast<int>(face->size->metrics.height / 64);

  // Shelf packing with one pixel between glyphs.
  int x = 1, y = 1, shelf = 0;
  for (Glyph& g : glyphs) {
    if (x + g.width + 1 > static_cast<int>(kAtlasWidth)) {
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

  std::vector<uint8_t> rgba(static_cast<size_t>(kAtlasWidth) * height * 4, 0);
  for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
  for (const Glyph& g : glyphs)
    for (int row = 0; row < g.rows; ++row)
      for (int col = 0; col < g.width; ++col)
        rgba[(static_cast<size_t>(g.y + row) * kAtlasWidth + static_cast<size_t>(g.x + col)) * 4 + 3] =
            g.coverage[static_cast<size_t>(row) * g.width + col];
  std::vector<uint8_t> png;
  if (!EncodePng(rgba, kAtlasWidth, height, png)) {
    std::fprintf(stderr, "debug_font_builder: PNG encoding failed\n");
    return 1;
  }

  // The sprite table: record 0 is the whole image, then one record per glyph, hot spot top-left.
  const float w = static_cast<float>(kAtlasWidth), h = static_cast<float>(height);
  std::vector<Vyr::SpriteRecord> records(1);
  records[0].width = kAtlasWidth;
  records[0].height = static_cast<uint16_t>(height);
  records[0].hotX = static_cast<int16_t>(kAtlasWidth / 2);
  records[0].hotY = static_cast<int16_t>(height / 2);
  records[0].right = 1;
  records[0].bottom = 1;
  for (const Glyph& g : glyphs) {
    Vyr::SpriteRecord r;
    r.width = static_cast<uint16_t>(g.width);
    r.height = static_cast<uint16_t>(g.rows);
    r.left = g.x / w;
    r.right = (g.x + g.width) / w;
    r.top = g.y / h;
    r.bottom = (g.y + g.rows) / h;
    records.push_back(r);
  }
  Vyr::StrongRef<Vyr::VectorFile> table(new Vyr::VectorFile());
  Vyr::WriteSpriteTable(*table, records, kAtlasWidth, height);

  Vyr::StrongRef<Vyr::FreeTypeFont> font(new Vyr::FreeTypeFont(kFontName));
  font->SetSpaceSize(spaceAdvance);
  font->SetMaxBearingY(-ascender);
  font->SetMaxBearingYDown(0);
  font->SetFontHeight(static_cast<uint32_t>(lineHeight));
  font->SetTexture(new Vyr::Texture(kImageName));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    font->Glyphs()[g.codePoint] = Vyr::GlyphInfo{static_cast<uint16_t>(i + 1), static_cast<int16_t>(g.left),
                                                 static_cast<int16_t>(-g.top), static_cast<int16_t>(g.advance)};
  }
  Vyr::StrongRef<Vyr::VectorFile> tree(new Vyr::VectorFile());
  {
    Vyr::BasicSerializator writer(tree.Get());
    if (!writer.SaveHierarchy(font.Get())) {
      std::fprintf(stderr, "debug_font_builder: writing the font object failed\n");
      return 1;
    }
  }
  font.Reset();
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  std::filesystem::path folder(argv[2]);
  std::filesystem::create_directories(folder);
  if (!WriteFile(folder / kImageName, png) || !WriteFile(folder / "debugfont.png_ex", table->Bytes()) ||
      !WriteFile(folder / kFontName, tree->Bytes())) {
    std::fprintf(stderr, "debug_font_builder: cannot write into %s\n", argv[2]);
    return 1;
  }
  std::string source =
      "// Generated by debug_font_builder from DejaVu Sans; do not edit.\n#include <cstddef>\n\n"
      "namespace Vyr::DebugFontFiles {\n";
  AppendArray(source, "kImage", png);
  AppendArray(source, "kSpriteTable", table->Bytes());
  AppendArray(source, "kFontTree", tree->Bytes());
  source += "}  // namespace Vyr::DebugFontFiles\n";
  std::vector<uint8_t> bytes(source.begin(), source.end());
  std::string temporary = std::string(argv[3]) + ".tmp";
  if (!WriteFile(temporary, bytes)) return 1;
  std::filesystem::rename(temporary, argv[3]);
  return 0;
}
