#pragma once
// TrueType fonts: glyphs rasterised by FreeType on first use into the cells of a cache texture.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/allocator.h"
#include "engine/core/singleton.h"
#include "engine/render/rgba_image.h"
#include "engine/text/glyph_renderer.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace Vyr {

class Texture;

// One code point looked up since the font's last initialisation. A placed entry owns a cache cell
// and sits in the list of placed glyphs, least recently used first.
struct TTFGlyphEntry : GlyphInfo, Allocator<TTFGlyphEntry, 128, 0, TTFGlyphEntry> {
  int16_t cell = -1;
  TTFGlyphEntry* newer = nullptr;
  TTFGlyphEntry* older = nullptr;
};

// The glyph cache of one TrueType font: FreeType face, cell layout, colours and effects.
class TTFFreeTypeFontGlyphProvider {
 public:
  TTFFreeTypeFontGlyphProvider() = default;
  TTFFreeTypeFontGlyphProvider(const TTFFreeTypeFontGlyphProvider&) = delete;
  TTFFreeTypeFontGlyphProvider& operator=(const TTFFreeTypeFontGlyphProvider&) = delete;

  // The entry of a code point, or null: always for the space, before initialisation and for a
  // glyph that cannot be loaded. For drawing, the glyph is rasterised into a cell when it has none.
  TTFGlyphEntry* FindGlyph(uint32_t codePoint, bool forDrawing);
  // Renders the glyph loaded in the face's slot into a cell; false when it has no cell or no image.
  bool RasteriseGlyph(TTFGlyphEntry* entry);
  // Moves a placed entry to the most recently used end.
  void TouchGlyph(TTFGlyphEntry* entry);
  // The outermost layer's colour with alpha 0, which fills the glyph image around the glyph.
  uint32_t GetBackgroundColor() const;
  // Gives every entry back to the pool and empties the list of placed glyphs.
  void ClearEntries();

  std::unordered_map<uint32_t, TTFGlyphEntry*> glyphs;
  FT_FaceRec_* face = nullptr;
  RgbaImage glyphImage;
  uint16_t cellWidth = 0, cellHeight = 0;
  int16_t columns = 0, rows = 0;
  uint16_t freeCells = 0;
  // Cells of the layout: columns × rows, capped so that every index fits a signed 16-bit value.
  int32_t cellCount = 0;
  Texture* cacheTexture = nullptr;
  TTFGlyphEntry* leastRecent = nullptr;
  TTFGlyphEntry* mostRecent = nullptr;
  uint32_t primaryColor = 0xFFFFFFFFu;
  uint32_t secondaryColor = 0xFFFFFFFFu;
  uint32_t outlineColor = 0x80000000u;
  uint32_t shadowColor = 0x80000000u;
  float aliasingPower = 1.0f;
  float outlineWidth = 0.0f;
  int32_t shadowX = 0, shadowY = 0;

 private:
  void Unlink(TTFGlyphEntry* entry);
  void AppendMostRecent(TTFGlyphEntry* entry);
};

// Channel by channel: the pixel moves toward the colour by its alpha; the alphas add up to 255.
void BlendColorOver(uint8_t* pixel, uint32_t colour);

// The FreeType library and the bytes of each font file, shared by every font of that file.
class VyrFreeType : public Singleton<VyrFreeType> {
 public:
  static VyrFreeType* Get();
  VyrFreeType();
  ~VyrFreeType() override;

  // The bytes of a font file, read through the packages on first use. A new entry starts with one
  // reference; an existing one gains one unless `noReference`. Null when the file cannot be had.
  const uint8_t* GetSharedData(const std::string& name, size_t* count, bool noReference);
  void ReleaseSharedData(const std::string& name);
  // The reference count of a file's bytes, 0 when they are not held.
  int32_t GetSharedRefCount(const std::string& name) const;

  FT_LibraryRec_* GetLibrary() const { return library_; }

 private:
  struct SharedTTFData {
    int32_t refCount = 0;
    std::vector<uint8_t> bytes;
  };
  FT_LibraryRec_* library_ = nullptr;
  std::unordered_map<std::string, SharedTTFData> shared_;
};

}  // namespace Vyr
