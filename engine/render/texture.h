#pragma once
// A texture resource: one device texture and its table of sprites.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/interfaces.h"
#include "engine/render/sprite_table.h"
#include "engine/storage/resource.h"
#include "engine/storage/resource_manager.h"

namespace d3d9 {
class IDirect3DTexture9;
}

namespace DX8 {
struct Vertex;
}

namespace Vyr {

class File;

class Texture : public Resource, public IExportable, public IImportable, public IPreviewable {
  VYR_DECLARE_CLASS(Texture)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // Export kinds: 0 the image as TGA, 1 the sprite table, 2 the sprite table as XML text.
  enum ExportKind : int { EXPORT_TGA = 0, EXPORT_SPRITE_TABLE = 1, EXPORT_SPRITE_TEXT = 2 };
  // Import kinds: 0 a sprite table appended, 1 the table replaced from XML text.
  enum ImportKind : int { IMPORT_SPRITE_TABLE = 0, IMPORT_SPRITE_TEXT = 1 };

  // Called by a quad callback once per quad before it is queued; the vertices may be changed.
  using QuadCallback = void (*)(DX8::Vertex* vertices, void* user);

  explicit Texture(std::string name);
  ~Texture() override;
  void DeleteThis() override;

  // The one shared texture without an image, handed out when a texture cannot be loaded; returned
  // with one more reference each time. It is never destroyed.
  static Texture* GetNullTexture();
  // The null texture without a reference, or null before it was first asked for.
  static Texture* PeekNullTexture();
  // The mip setting new textures start with.
  static int GetDefaultMipSetting() { return defaultMipSetting_; }

  bool Load(File* file) override;
  // Drops the image and table and makes a blank 32-bit texture of that size with sprite 0 over all.
  bool CreateEmpty(uint32_t width, uint32_t height);
  int AddSprite(int x1, int y1, int x2, int y2);
  int AddSpriteEx(int x1, int y1, int x2, int y2, int hotX, int hotY);
  bool LoadTextureExData(File* file);
  bool SaveTextureExData(File* file);

  // Drawing: `index` names a sprite of the table; an index outside it draws nothing.
  void DrawSingle(uint32_t index, float x, float y, float z, uint32_t colour);
  void Draw(uint32_t index, float x, float y, float z, uint32_t colour);
  void DrawRotatedScaled(uint32_t index, float x, float y, float angle, float scaleX, float scaleY, float z,
                         uint32_t colour);
  void DrawEx(uint32_t index, float x, float y, float angle, float scaleX, float scaleY, float z, uint32_t colour);
  void DrawExCallback(uint32_t index, float x, float y, float angle, float scaleX, float scaleY, float z,
                      uint32_t colour, QuadCallback callback, void* user);
  // Colours of the top-left, top-right, bottom-right and bottom-left corners.
  void DrawRotatedScaledColors(uint32_t index, float x, float y, float angle, float scaleX, float scaleY, float z,
                               const uint32_t (&colours)[4]);

  // Whether the point lies on the sprite as DrawEx would draw it there; with pixel precision the
  // pixel under the point must have an alpha above the threshold.
  bool HitTest(uint32_t index, float pointX, float pointY, float spriteX, float spriteY, float angle, float scaleX,
               float scaleY, bool pixelPrecise, uint8_t alphaThreshold);
  bool HitTestSprite(uint32_t index, float pointX, float pointY, float spriteX, float spriteY, float angle,
                     float scaleX, float scaleY, bool pixelPrecise, uint8_t alphaThreshold);

  // IExportable / IImportable.
  int GetExportTypeCount() override { return 3; }
  bool GetExportTypeInfo(int type, std::string& description, std::string& extension) override;
  bool Export(int type, const std::string& path) override;
  int GetImportTypeCount() override { return 2; }
  bool GetImportTypeInfo(int type, std::string& description, std::string& extension) override;
  bool Import(int type, const std::string& path) override;
  bool SaveTexture(int kind, File* file);
  bool ImportFromFile(int kind, File* file);
  bool SaveTextureToTGA(File* file);
  bool SaveSpritesToText(File* file);
  bool LoadSpritesFromText(File* file);

  d3d9::IDirect3DTexture9* GetDeviceTexture() const { return deviceTexture_; }
  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }
  bool IsFullQuality() const { return fullQuality_ != 0; }
  // True while the image would not decode and a solid stand-in the device made is drawn instead.
  bool IsPlaceholder() const { return placeholder_; }
  int GetMipSetting() const { return mipSetting_; }
  void SetMipSetting(int mips) { mipSetting_ = mips; }
  uint32_t GetSpriteCount() const { return static_cast<uint32_t>(sprites_.size()); }
  const SpriteRecord& GetSprite(uint32_t index) const { return sprites_[index]; }
  SpriteRecord& GetSprite(uint32_t index) { return sprites_[index]; }
  const std::vector<SpriteRecord>& Sprites() const { return sprites_; }
  std::vector<SpriteRecord>& Sprites() { return sprites_; }

 private:
  // Releases the device texture and puts the table back to the 128 × 128 record of a new texture.
  void ResetToEmpty();
  // After a device texture was made: size from level 0, sprite 0 over the source image.
  void TakeDeviceTexture(d3d9::IDirect3DTexture9* texture, uint32_t imageWidth, uint32_t imageHeight);
  // After `image` would not decode: reports it once, counts it as damaged and takes the stand-in.
  // False without a device to make one.
  bool TakePlaceholder(const std::string& image);
  // The mip setting as extra levels for the device; a negative setting asks for none.
  uint32_t ExtraMipLevels() const { return mipSetting_ > 0 ? static_cast<uint32_t>(mipSetting_) : 0; }
  bool LoadFromDescriptor(File* file);
  bool LoadFromImage(File* file);
  void Bind();
  void DrawPlain(const SpriteRecord& s, float x, float y, float z, uint32_t colour);
  void DrawTransformed(const SpriteRecord& s, float x, float y, float c, float sn, bool rotated, float scaleX,
                       float scaleY, float z, const uint32_t (&colours)[4], QuadCallback callback, void* user);
  // The extension of the sprite-table file kinds: the name's own extension with "_ex".
  std::string SpriteTableExtension() const;

  static int defaultMipSetting_;

  d3d9::IDirect3DTexture9* deviceTexture_ = nullptr;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint8_t fullQuality_ = 1;
  bool placeholder_ = false;
  int32_t mipSetting_ = 0;
  std::vector<SpriteRecord> sprites_;
};

}  // namespace Vyr
