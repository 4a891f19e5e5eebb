#pragma once
// Glyphs rasterised from a TrueType font: text drawn into the art, and bitmap fonts written as the
// engine's font object tree with their glyph image and sprite table.
#include <cstdint>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace Vyr::Content {

class Canvas;

// The font the build letters its content with (Debian's fonts-dejavu-core).
inline constexpr const char* kDefaultContentFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class GlyphRasterizer {
 public:
  GlyphRasterizer() = default;
  ~GlyphRasterizer();
  GlyphRasterizer(const GlyphRasterizer&) = delete;
  GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

  // Opens the font at a pixel size; false when the file is no font FreeType can read.
  bool Open(const std::string& path, int pixelSize);
  int Ascender() const { return ascender_; }
  int LineHeight() const { return lineHeight_; }
  // The advance width of a UTF-8 text in pixels.
  int Measure(const std::string& text);
  // Draws a UTF-8 text with its baseline at y, starting at x; returns the advance.
  int Draw(Canvas& canvas, float x, float baseline, const std::string& text, uint32_t colour);
  // Draws a text centred on (cx, cy) between ascender and baseline.
  void DrawCentred(Canvas& canvas, float cx, float cy, const std::string& text, uint32_t colour);

  FT_FaceRec_* Face() const { return face_; }

 private:
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  int ascender_ = 0;
  int lineHeight_ = 0;
};

// The three files of one bitmap font.
struct BitmapFontFiles {
  std::vector<uint8_t> image;        // 32-bit TGA: white glyphs, coverage in alpha
  std::vector<uint8_t> spriteTable;  // the image's sprite table
  std::vector<uint8_t> fontTree;     // the font object tree
};

// Rasterises Latin-1 and Latin Extended-A with a few typographic marks at `pixelSize` into a font
// named `fontName` whose glyph image is the texture `imageName` (its table `imageName` + "_ex").
bool BuildBitmapFont(const std::string& ttfPath, int pixelSize, const std::string& fontName,
                     const std::string& imageName, BitmapFontFiles& out, std::string& error);

// UTF-8 to code points; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace Vyr::Content
