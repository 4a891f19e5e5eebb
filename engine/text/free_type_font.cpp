/*
 * Holds a bitmap font whose glyph table and texture come from a legacy font file or from the
 * object stream. Import opens the file and hands it to ImportLegacy; Serialize saves and loads the
 * same state with one body of code. Both loaders fetch the texture by name, let SetTexture take
 * the font's own reference, then drop the one they were given. Sprite numbers in the glyph table
 * already include spriteIdOffset_, so loading assigns both as stored, while SetSpriteIdOffset has
 * to move them together.
 */
#include "engine/text/free_type_font.h"

#include <utility>

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/text/font_manager.h"

namespace Vyr {

namespace {
Object* FontManagerAccessor() { return FontManager::Get(); }

bool ReadExact(File* file, void* buffer, int count) { return file->Read(buffer, count) == count; }

template <class T>
bool ReadValue(File* file, T& value) {
  // The bytes are put together lowest first, so the result does not depend on the host: 0x34 0x12
  // reads as 0x1234. On a short read value keeps what it held, which ImportLegacy relies on where
  // it ignores the result.
  uint8_t bytes[sizeof(T)];
  if (!ReadExact(file, bytes, sizeof(T))) return false;
  uint64_t v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= uint64_t(bytes[i]) << (8 * i);
  value = static_cast<T>(v);
  return true;
}

// The texture of that name through the texture manager, with a reference for the font.
Texture* FetchTexture(const std::string& name, bool logMissing) {
  Texture* texture = TextureManager::Get()->GetTexture(name, true);
  if (!texture && logMissing) Log(LOG_WARNING, "Could not load texture %s requested by font", name.c_str());
  return texture;
}
}  // namespace

VYR_IMPLEMENT_CLASS(FreeTypeFont, "FreeTypeFont", &NamedFactoryOf<FreeTypeFont>, &DefaultFactoryOf<FreeTypeFont>,
                    &FontManagerAccessor, &FreeTypeFont::RegisterProperties, VYR_BASE(FreeTypeFont, Font),
                    VYR_BASE(FreeTypeFont, IImportable))
VYR_BUILDABLE_FROM_STREAMS(FreeTypeFont)

void FreeTypeFont::RegisterProperties(CppClass* cls) {
  // Both properties go through the setters, so a change made this way keeps the texture's
  // reference count and the glyphs' sprite numbers in step.
  cls->AddValueProperty(new GetSetPointerProp<FreeTypeFont, Texture>(
      "Texture", 0, Texture::StaticClass(), [](FreeTypeFont& f) { return f.GetTexture(); },
      [](FreeTypeFont& f, Texture* t) { f.SetTexture(t); }));
  cls->AddValueProperty(new GetSetMemberProp<FreeTypeFont, int32_t>(
      "Sprite ID offset on texture", 0, [](FreeTypeFont& f) { return f.GetSpriteIdOffset(); },
      [](FreeTypeFont& f, const int32_t& v) { f.SetSpriteIdOffset(v); }));
}

FreeTypeFont::FreeTypeFont(std::string name) : GlyphRendererFontHelper(std::move(name)) {}

FreeTypeFont::~FreeTypeFont() { SetTexture(nullptr); }

// The order matters when the font already holds this texture: releasing first could drop its count
// to zero before the new reference is taken. Null just lets go of the current texture, as the
// destructor does.
void FreeTypeFont::SetTexture(Texture* texture) {
  if (texture) texture->AddRef();
  Texture* old = GetGlyphTexture();
  SetGlyphTexturePointer(texture);
  if (old) old->Release();
}

void FreeTypeFont::SetSpriteIdOffset(int32_t offset) {
  // The difference is taken modulo 65536, so shifting down works too: from offset 10 to 4 the
  // delta is 65530, and sprite 12 becomes 65542, which wraps to 6.
  uint16_t delta = static_cast<uint16_t>(offset - spriteIdOffset_);
  for (auto& entry : provider_.glyphs) entry.second.sprite = static_cast<uint16_t>(entry.second.sprite + delta);
  spriteIdOffset_ = offset;
}

bool FreeTypeFont::ImportLegacy(File* file) {
  if (!file) return false;
  if (!ReadValue(file, spaceSize_)) return false;
  ReadValue(file, maxBearingY_);
  ReadValue(file, maxBearingYDown_);
  ReadValue(file, fontHeight_);
  std::string textureName;
  file->ReadString(textureName);
  Texture* texture = FetchTexture(textureName, true);
  SetTexture(texture);
  if (texture) texture->Release();  // SetTexture took the font's own reference

  uint32_t count = 0;
  ReadValue(file, count);
  provider_.glyphs.clear();
  // Records are read one at a time, so a count larger than the file ends at its last record.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t codePoint = 0;
    GlyphInfo glyph;
    uint16_t sprite = 0, ox = 0, oy = 0, advance = 0;
    // A record takes 12 bytes: a four-byte code point and four 16-bit fields. One cut short is
    // dropped whole, since the table is written only after all five reads; a repeated code point
    // replaces the earlier glyph.
    if (!ReadValue(file, codePoint) || !ReadValue(file, sprite) || !ReadValue(file, ox) || !ReadValue(file, oy) ||
        !ReadValue(file, advance))
      break;
    glyph.sprite = sprite;
    glyph.offsetX = static_cast<int16_t>(ox);
    glyph.offsetY = static_cast<int16_t>(oy);
    glyph.advance = static_cast<int16_t>(advance);
    provider_.glyphs[codePoint] = glyph;
  }
  // Assigned directly, because SetSpriteIdOffset would shift the sprite numbers just read a second
  // time.
  ReadValue(file, spriteIdOffset_);
  return true;
}

bool FreeTypeFont::Serialize(ObjectSerializator* s) {
  uint8_t version = 1;
  if (!s->SerializeBytes(&version, 1)) return false;
  if (s->IsLoading() && version != 1) return false;
  if (!Font::Serialize(s)) return false;
  uint8_t hasTexture = GetTexture() ? 1 : 0;
  if (!s->SerializeBytes(&hasTexture, 1)) return false;
  // When loading, the flag now holds the stream's value, and the name below is only a buffer for
  // SerializeString to fill.
  if (hasTexture) {
    std::string name = GetTexture() ? GetTexture()->GetName() : std::string();
    if (!s->SerializeString(name)) return false;
    if (s->IsLoading()) {
      Texture* texture = FetchTexture(name, false);
      SetTexture(texture);
      if (texture) texture->Release();
    }
  }
  uint32_t offset = static_cast<uint32_t>(spriteIdOffset_);
  if (!s->Serialize32(&offset, 1)) return false;
  uint32_t count = static_cast<uint32_t>(provider_.glyphs.size());
  if (!s->Serialize32(&count, 1)) return false;
  if (!s->IsLoading()) {
    for (auto& [codePoint, glyph] : provider_.glyphs) {
      uint32_t cp = codePoint;
      // The signed fields travel as 16-bit patterns: an offset of -3 is stored as 65533 and cast
      // back to -3 on loading.
      uint16_t fields[4] = {glyph.sprite, static_cast<uint16_t>(glyph.offsetX), static_cast<uint16_t>(glyph.offsetY),
                            static_cast<uint16_t>(glyph.advance)};
      if (!s->Serialize32(&cp, 1) || !s->Serialize16(fields, 4)) return false;
    }
    return true;
  }
  spriteIdOffset_ = static_cast<int32_t>(offset);
  provider_.glyphs.clear();
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t cp = 0;
    uint16_t fields[4] = {};
    if (!s->Serialize32(&cp, 1) || !s->Serialize16(fields, 4)) return false;
    provider_.glyphs[cp] = GlyphInfo{fields[0], static_cast<int16_t>(fields[1]), static_cast<int16_t>(fields[2]),
                                     static_cast<int16_t>(fields[3])};
  }
  return true;
}

bool FreeTypeFont::GetImportTypeInfo(int type, std::string& description, std::string& extension) {
  if (type != 0) return false;
  description = "Import Font Data (Legacy)";
  extension = ".vyr_fnt";
  return true;
}

bool FreeTypeFont::Import(int type, const std::string& path) {
  if (type != 0) return false;
  StrongRef<DiskFile> file(new DiskFile(path, "rb"));
  if (!file->IsOpen()) return false;
  return ImportLegacy(file.Get());
}

}  // namespace Vyr
