/*
 * Loads a texture from an image or from a ".tex" descriptor that names its images, and keeps the
 * list of sprites cut from it. TakeDeviceTexture sets the size and makes sprite 0 for the whole
 * image; LoadTextureExData may append the table's other sprites only after that. An image that
 * does not decode is replaced by a placeholder when a device exists, and the table is still read.
 * Sprite coordinates are stored relative to the texture's size, so the size must be set before a
 * sprite is added.
 */
#include "engine/render/texture.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/render/device_texture.h"
#include "engine/render/texture_descriptor.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/root.h"
#include "engine/storage/text_utils.h"

namespace Vyr {

namespace {

Object* TextureManagerAccessor() { return TextureManager::Get(); }

Texture* g_nullTexture = nullptr;

// The stand-in of an image that does not decode: small, solid and loud enough to be seen.
constexpr uint32_t kPlaceholderSize = 8;
constexpr uint32_t kPlaceholderColour = 0xFFFF00FFu;

}  // namespace

void Texture::RegisterProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<Texture, uint32_t>(
      "Sprite Count", ValueProperty::FLAG_READ_ONLY, [](Texture& t) { return t.GetSpriteCount(); }));
}

VYR_IMPLEMENT_CLASS(Texture, "Texture", &NamedFactoryOf<Texture>, &DefaultFactoryOf<Texture>, &TextureManagerAccessor,
                    &Texture::RegisterProperties, VYR_BASE(Texture, Resource), VYR_BASE(Texture, IExportable),
                    VYR_BASE(Texture, IImportable), VYR_BASE(Texture, IPreviewable))

int Texture::defaultMipSetting_ = 0;

Texture::Texture(std::string name) : Resource(std::move(name)), mipSetting_(defaultMipSetting_) {
  // A new texture has one 128 × 128 record and no image.
  width_ = 128;
  height_ = 128;
  // The size of 128 exists only for this call, which divides by it: the record spans 0 to 1, and
  // the size then returns to 0 because there is no image.
  AddSprite(0, 0, 128, 128);
  width_ = 0;
  height_ = 0;
}

Texture::~Texture() {
  if (deviceTexture_) deviceTexture_->Release();
  deviceTexture_ = nullptr;
  // Clearing the pointer lets GetNullTexture create a new one instead of handing out a destroyed
  // object.
  if (g_nullTexture == this) g_nullTexture = nullptr;
}

void Texture::DeleteThis() {
  // The shared null texture stays alive even if its count runs out.
  if (this == g_nullTexture) return;
  DetachFromParents();
  delete this;
}

// Each call takes a reference for the caller, who must release it; the first call also takes the
// texture's own.
Texture* Texture::GetNullTexture() {
  if (!g_nullTexture) {
    g_nullTexture = new Texture("null_texture");
    // Its own reference keeps the count above the releases of its users.
    g_nullTexture->AddRef();
  }
  g_nullTexture->AddRef();
  return g_nullTexture;
}

// Takes no reference and creates nothing, so it answers null until GetNullTexture has run.
Texture* Texture::PeekNullTexture() { return g_nullTexture; }

// Returns to the state of a new texture as far as image, size and sprites go; the mip and quality
// settings stay.
void Texture::ResetToEmpty() {
  if (deviceTexture_) deviceTexture_->Release();
  deviceTexture_ = nullptr;
  placeholder_ = false;
  sprites_.clear();
  width_ = 128;
  height_ = 128;
  AddSprite(0, 0, 128, 128);
  width_ = 0;
  height_ = 0;
}

// Takes over the caller's reference without adding one. A device texture already held is not
// released here, which is why Load resets first.
void Texture::TakeDeviceTexture(d3d9::IDirect3DTexture9* texture, uint32_t imageWidth, uint32_t imageHeight) {
  deviceTexture_ = texture;
  DX8::GetTextuteExtent(texture, &width_, &height_);
  sprites_.clear();
  // The loader may round the texture up, so sprite 0 covers the source image only.
  uint64_t area = static_cast<uint64_t>(imageWidth) * imageHeight;
  // An image size of 0 means the whole texture. A 100 × 60 image in a 128 × 64 texture gives
  // sprite 0 a right edge of 0.78125 and a bottom edge of 0.9375.
  uint32_t w = area < 1 ? width_ : imageWidth;
  uint32_t h = area < 1 ? height_ : imageHeight;
  AddSprite(0, 0, static_cast<int>(w), static_cast<int>(h));
}

bool Texture::TakePlaceholder(const std::string& image) {
  // Without a device nothing decodes: that is no damage of the file.
  if (!DX8::GraphicsState.device) return false;
  if (DamagedResources::Note("texture", image))
    Log(LOG_ERROR, "Texture %s: image %s could not be decoded, drawn as a placeholder", GetName().c_str(),
        image.c_str());
  d3d9::IDirect3DTexture9* texture = DX8::Texture::Texture(kPlaceholderSize, kPlaceholderSize);
  if (!texture) return false;
  DX8::FillRectTexture(texture, kPlaceholderSize, kPlaceholderSize, kPlaceholderColour);
  TakeDeviceTexture(texture, 0, 0);
  // LoadTextureExData reads this to leave out its warning about a size mismatch; ResetToEmpty
  // clears it.
  placeholder_ = true;
  return true;
}

bool Texture::Load(File* file) {
  const std::string& name = GetName();
  // The marker counts by existing; its content is not read here.
  if (File* marker = Root::Get()->OpenFile(name + "_lq", false)) {
    StrongRef<File> close(marker);
    Log(LOG_INFO, "Loading %s in low quality", name.c_str());
    fullQuality_ = 0;
  }
  if (deviceTexture_) ResetToEmpty();
  // A name that is nothing but ".tex" is treated as an image.
  if (name.size() > 4 && EndsWith(name, ".tex")) return LoadFromDescriptor(file);
  return LoadFromImage(file);
}

bool Texture::LoadFromDescriptor(File* file) {
  if (!file) return false;
  TextureDescriptor descriptor = TextureDescriptor::Parse(*file);
  if (descriptor.mipSetting) mipSetting_ = *descriptor.mipSetting;
  Root* root = Root::Get();
  // The first path that opens settles the result: later paths are not tried, even if its image
  // does not decode.
  for (const std::string& path : descriptor.colourPaths) {
    if (path.empty()) continue;
    StrongRef<File> colour(root->OpenFile(path, false));
    if (!colour) continue;
    colour->SetName(path);
    d3d9::IDirect3DTexture9* texture = nullptr;
    uint32_t w = 0, h = 0;
    StrongRef<File> alpha;
    if (descriptor.hasAlphaPath) alpha = root->OpenFile(descriptor.alphaPath, true);
    if (alpha)
      texture = DX8::CreateAlphaMergedTexture(colour.Get(), alpha.Get(), ExtraMipLevels(), &w, &h);
    else
      texture = DX8::CreateTextureFromFile(colour.Get(), ExtraMipLevels(), false, &w, &h);
    alpha.Reset();
    if (texture) TakeDeviceTexture(texture, w, h);
    if (texture || TakePlaceholder(path)) {
      if (descriptor.hasSpriteTablePath) {
        StrongRef<File> table(root->OpenFile(descriptor.spriteTablePath, true));
        if (table) LoadTextureExData(table.Get());
      }
    }
    return true;
  }
  // Reached only when none of the colour paths could be opened.
  return false;
}

// Reports success even when nothing was loaded: the failure is logged and the texture stays empty
// with its single record. The alpha image and the sprite table are found by adding "_a" and "_ex"
// to the name.
bool Texture::LoadFromImage(File* file) {
  Root* root = Root::Get();
  const std::string& name = GetName();
  d3d9::IDirect3DTexture9* texture = nullptr;
  uint32_t w = 0, h = 0;
  if (file) {
    StrongRef<File> alpha(root->OpenFile(name + "_a", false));
    if (alpha)
      texture = DX8::CreateAlphaMergedTexture(file, alpha.Get(), ExtraMipLevels(), &w, &h);
    else
      texture = DX8::CreateTextureFromFile(file, ExtraMipLevels(), false, &w, &h);
  }
  if (texture) TakeDeviceTexture(texture, w, h);
  if (texture || (file && TakePlaceholder(name))) {
    // A placeholder keeps the table too, so every sprite keeps its size and shows.
    StrongRef<File> table(root->OpenFile(name + "_ex", false));
    if (table) LoadTextureExData(table.Get());
  } else {
    Log(LOG_ERROR, "Failed to load texture... using NULL resource");
  }
  return true;
}

bool Texture::CreateEmpty(uint32_t width, uint32_t height) {
  // Resetting first means that a failed creation leaves a valid empty texture, not the old image.
  ResetToEmpty();
  d3d9::IDirect3DTexture9* texture = DX8::Texture::Texture(width, height);
  if (!texture) return Vyr::Fail("Failed to create empty texture... ");
  deviceTexture_ = texture;
  width_ = width;
  height_ = height;
  sprites_.clear();
  AddSprite(0, 0, static_cast<int>(width), static_cast<int>(height));
  return true;
}

int Texture::AddSprite(int x1, int y1, int x2, int y2) {
  int w = std::abs(x2 - x1), h = std::abs(y2 - y1);
  // The hot spot defaults to the centre, rounded down: a width of 31 gives 15. The mask matches
  // the 15 bits in which the width is stored.
  return AddSpriteEx(x1, y1, x2, y2, (w & 0x7FFF) / 2, h / 2);
}

int Texture::AddSpriteEx(int x1, int y1, int x2, int y2, int hotX, int hotY) {
  SpriteRecord r;
  r.composite = 0;
  r.width = static_cast<uint16_t>(std::abs(x2 - x1) & 0x7FFF);
  r.height = static_cast<uint16_t>(std::abs(y2 - y1));
  r.hotX = static_cast<int16_t>(hotX);
  r.hotY = static_cast<int16_t>(hotY);
  // A texture without a size gives no relative coordinates rather than dividing by zero.
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  // Only the stored size is made positive; corners given in reverse keep left greater than right.
  // In a texture 128 wide, 32 to 64 becomes 0.25 to 0.5.
  r.left = w > 0 ? static_cast<float>(x1) / w : 0.f;
  r.right = w > 0 ? static_cast<float>(x2) / w : 0.f;
  r.top = h > 0 ? static_cast<float>(y1) / h : 0.f;
  r.bottom = h > 0 ? static_cast<float>(y2) / h : 0.f;
  sprites_.push_back(r);
  return static_cast<int>(sprites_.size()) - 1;
}

bool Texture::LoadTextureExData(File* file) {
  if (!file) return false;
  SpriteTableHeader header;
  if (!ReadSpriteTableHeader(*file, header)) return false;
  // The count includes record 0, so a table needs at least two records to add a sprite.
  if (header.count < 2) {
    Log(LOG_WARNING, "Texture::LoadTextureExData(%s) -> No sprites in file->..", GetName().c_str());
    return false;
  }
  int recordSize = header.hasCompositeFlags ? SpriteTableFormat::kRecordSize : SpriteTableFormat::kOldRecordSize;
  // The count is bounded by what the file can hold after record 0, so a damaged count cannot ask
  // for more records than the bytes that are there.
  int position = file->Seek(0, File::SEEK_FROM_CURRENT);
  // In a 116-byte file with the 16-byte header and 25-byte records, 116 - 16 - 25 = 75 bytes
  // remain, so 3 records fit; a count of 10 asks for 9 and is cut to 3.
  int left = file->GetSize() - position - recordSize;
  uint64_t fit = left > 0 ? static_cast<uint64_t>(left) / recordSize : 0;
  uint64_t wanted = header.count - 1;
  if (wanted > fit) {
    Log(LOG_WARNING, "Texture::LoadTextureExData(%s) -> file holds %u of %u sprites", GetName().c_str(),
        static_cast<unsigned>(fit), static_cast<unsigned>(wanted));
    wanted = fit;
  }
  // A placeholder's size never matches: its sprites are meant to be stretched.
  if (!placeholder_ && (header.width != width_ || header.height != height_))
    Log(LOG_WARNING,
        "Texture::LoadTextureExData(%s) -> Texture size does not match (sprites are rescaled -> please resave "
        "ex_data to avoid warnings)",
        GetName().c_str());
  // Record 0 is read only to move past it, since sprite 0 was already made from the image.
  SpriteRecord skipped;
  ReadSpriteRecord(*file, header.hasCompositeFlags, skipped);
  size_t first = sprites_.size();
  // New records start as plain sprites, which is what they remain when the table has no composite
  // flags.
  sprites_.resize(first + wanted);
  for (size_t i = 0; i < wanted; ++i) ReadSpriteRecord(*file, header.hasCompositeFlags, sprites_[first + i]);
  return true;
}

bool Texture::SaveTextureExData(File* file) {
  if (!file) return false;
  // Sprite 0 is written too, because loading expects a record 0 to skip.
  WriteSpriteTable(*file, sprites_, width_, height_);
  Log(LOG_INFO, "Texture::SaveTextureExData -> Saved %d sprites", static_cast<int>(sprites_.size()));
  return true;
}

}  // namespace Vyr
