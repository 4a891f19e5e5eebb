#pragma once
// A TrueType font: glyphs rasterised by FreeType on first use into the cells of a cache texture.
#include <cstdint>
#include <string>

#include "engine/core/interfaces.h"
#include "engine/text/glyph_renderer.h"
#include "engine/text/ttf_font.h"

namespace Vyr {

class TTFFreeTypeFont : public GlyphRendererFontHelper<TTFFreeTypeFontGlyphProvider>, public IDuplicatable {
  VYR_DECLARE_CLASS(TTFFreeTypeFont)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // Caches hold at most this many cells, so every cell index is a valid signed 16-bit value.
  static constexpr int32_t kMaxCells = 32768;

  explicit TTFFreeTypeFont(std::string name);
  ~TTFFreeTypeFont() override;

  // Makes the font usable: face from the file's shared bytes, cell layout (automatic when both cell
  // components are 0) and a new cache texture. False after logging when a setting cannot work.
  bool Init(const std::string& fileName, uint32_t size, int32_t cacheWidth, int32_t cacheHeight, uint16_t cellWidth,
            uint16_t cellHeight);
  // Drops everything Init built; the file's shared bytes are released unless kept.
  void Reset(bool keepSharedData);
  // Init with the stored settings and an automatic cell, then metrics from the size.
  void InitDefaults();
  bool Serialize(ObjectSerializator* serializator) override;

  const std::string& GetFileName() const { return fileName_; }
  uint32_t GetFontSize() const { return fontSize_; }
  Point2D<int32_t> GetCacheSize() const { return {cacheWidth_, cacheHeight_}; }
  Point2D<uint16_t> GetCellSize() const { return {provider_.cellWidth, provider_.cellHeight}; }
  TTFFreeTypeFontGlyphProvider& Provider() { return provider_; }

  // The property setters: each stores its value and initialises again.
  void SetFileName(const std::string& name);
  void SetFontSize(uint32_t size);
  void SetCacheSize(Point2D<int32_t> size);
  void SetPrimaryColor(uint32_t colour);
  void SetSecondaryColor(uint32_t colour);
  void SetOutlineColor(uint32_t colour);
  void SetShadowColor(uint32_t colour);
  void SetShadowOffset(Point2D<int32_t> offset);
  void SetAliasingPower(float power);
  void SetOutline(float width);
  void SetCellSize(Point2D<uint16_t> cell);

 private:
  bool InitKeepingCell();
  bool InitAutomaticCell();

  std::string fileName_;
  uint32_t fontSize_ = 16;
  int32_t cacheWidth_ = 512, cacheHeight_ = 512;
};

}  // namespace Vyr
