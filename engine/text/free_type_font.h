#pragma once
// The bitmap font: glyph images as sprites of one texture and a table from code points to glyphs.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/interfaces.h"
#include "engine/text/bitmap_font.h"
#include "engine/text/glyph_renderer.h"

namespace Vyr {

class File;
class Texture;

class FreeTypeFont : public GlyphRendererFontHelper<FreeTypeFontGlyphProvider>, public IImportable {
  VYR_DECLARE_CLASS(FreeTypeFont)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit FreeTypeFont(std::string name);
  ~FreeTypeFont() override;

  // Reads the legacy ".vyr_fnt" form; false only when not even the first metric can be read.
  bool ImportLegacy(File* file);
  bool Serialize(ObjectSerializator* serializator) override;

  Texture* GetTexture() const { return GetGlyphTexture(); }
  // Takes a reference on the new texture, then releases the previous one.
  void SetTexture(Texture* texture);
  int32_t GetSpriteIdOffset() const { return spriteIdOffset_; }
  // Shifts every glyph's sprite index by the change of the offset.
  void SetSpriteIdOffset(int32_t offset);
  std::unordered_map<uint32_t, GlyphInfo>& Glyphs() { return provider_.glyphs; }

  // IImportable: type 0 is the legacy font data.
  int GetImportTypeCount() override { return 1; }
  bool GetImportTypeInfo(int type, std::string& description, std::string& extension) override;
  bool Import(int type, const std::string& path) override;

 private:
  int32_t spriteIdOffset_ = 0;
};

}  // namespace Vyr
