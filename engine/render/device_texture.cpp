/*
 * Creates managed Direct3D 9 textures, empty or from image files, and copies pixels between
 * textures, the render target and RgbaImage memory. Image pixels are four bytes in blue, green,
 * red, alpha order. The image copies handle the 32-bit and 4444 formats row by row and send other
 * formats through a temporary A8R8G8B8 surface that D3DX converts. LockRect and UnlockRect are
 * called under one shared mutex, while the pixel loops run outside it. A returned texture carries
 * a reference that the caller must release.
 */
#include "engine/render/device_texture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/rgba_image.h"
#include "engine/render/safe_release.h"
#include "engine/storage/byte_order.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

using namespace d3d9;
using Vyr::Root;

namespace DX8 {

// A std::mutex is not recursive, so code that already holds it calls LockRect and UnlockRect
// directly; going through the Lock or Unlock helper there would deadlock.
std::mutex TextureLockMutex;

namespace {
GraphicsStateRecord& S = GraphicsState;

// The whole file in memory; empty for a missing, empty or unreadable file.
std::vector<uint8_t> ReadAll(Vyr::File* file) {
  std::vector<uint8_t> bytes;
  Vyr::ReadWholeFile(file, bytes, Vyr::kMaxWholeFileBytes);
  return bytes;
}

// The mutex covers the call itself, not the time the texture stays locked. A true result must be
// paired with one Unlock, on early returns as well.
bool Lock(IDirect3DTexture9* texture, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  std::lock_guard<std::mutex> guard(TextureLockMutex);
  return SUCCEEDED(texture->LockRect(0, locked, rect, flags));
}

void Unlock(IDirect3DTexture9* texture) {
  std::lock_guard<std::mutex> guard(TextureLockMutex);
  texture->UnlockRect(0);
}

// Keeps the high four bits of each channel and puts alpha on top. The bytes 12 80 FF C0 (blue,
// green, red, alpha) become 0xCF81.
uint16_t Pack4444(const uint8_t* bgra) {
  return uint16_t(((bgra[3] >> 4) << 12) | ((bgra[2] >> 4) << 8) | ((bgra[1] >> 4) << 4) | (bgra[0] >> 4));
}
}  // namespace

namespace Texture {
// Makes a texture with a single mip level and undefined pixels, so the caller has to fill it
// before drawing. The result is null when there is no device or creation fails.
IDirect3DTexture9* Texture(uint32_t width, uint32_t height) {
  IDirect3DTexture9* texture = nullptr;
  if (!S.device || FAILED(D3DXCreateTexture(S.device, width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                            &texture))) {
    Vyr::Log(0, "DX8::Texture -> Can't create texture of size: %d x %d", int(width), int(height));
    return nullptr;
  }
  return texture;
}
}  // namespace Texture

// The file's own size is used, without rounding to powers of two, and D3DX is asked for
// extraMipLevels + 1 levels: the added one is the top level, and it also keeps a request for none
// from becoming 0, which D3DX takes as a full chain. Without force32 the format follows the file.
// Width and height may be null and are written only on success.
IDirect3DTexture9* CreateTextureFromFile(Vyr::File* file, uint32_t extraMipLevels, bool force32, uint32_t* width,
                                         uint32_t* height) {
  std::vector<uint8_t> bytes = ReadAll(file);
  if (bytes.empty()) return nullptr;
  IDirect3DTexture9* texture = nullptr;
  D3DXIMAGE_INFO info;
  HRESULT hr = S.device ? D3DXCreateTextureFromFileInMemoryEx(
                              S.device, bytes.data(), UINT(bytes.size()), D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2,
                              extraMipLevels + 1, 0, force32 ? D3DFMT_A8R8G8B8 : D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                              D3DX_FILTER_NONE, D3DX_DEFAULT, 0, &info, nullptr, &texture)
                        : D3DERR_INVALIDCALL;
  // An image that does not decode is reported once by the texture that asked for it, by name.
  if (FAILED(hr)) return nullptr;
  if (width) *width = info.Width;
  if (height) *height = info.Height;
  return texture;
}

// Replaces the alpha channel of one image with the grey values of another. A missing colour
// texture or empty alpha file gives null; from there on, each failure releases the alpha texture
// and returns the colour texture with the alpha it was loaded with.
IDirect3DTexture9* CreateAlphaMergedTexture(Vyr::File* colorFile, Vyr::File* alphaFile, uint32_t extraMipLevels,
                                            uint32_t* width, uint32_t* height) {
  // The 32-bit format is forced because the merge below writes the fourth byte of each pixel.
  IDirect3DTexture9* color = CreateTextureFromFile(colorFile, extraMipLevels, true, nullptr, nullptr);
  std::vector<uint8_t> bytes = ReadAll(alphaFile);
  if (!color || bytes.empty()) {
    SafeRelease(color);
    return nullptr;
  }
  IDirect3DTexture9* alpha = nullptr;
  D3DXIMAGE_INFO info;
  // L8 stores one byte per pixel, which is why the merge can read alphaRow[x] directly. The device
  // is known to exist here, since the colour texture was created with it.
  if (FAILED(D3DXCreateTextureFromFileInMemoryEx(S.device, bytes.data(), UINT(bytes.size()), D3DX_DEFAULT_NONPOW2,
                                                 D3DX_DEFAULT_NONPOW2, extraMipLevels + 1, 0, D3DFMT_L8,
                                                 D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_DEFAULT, 0, &info, nullptr,
                                                 &alpha))) {
    Vyr::Log(0, "DX8::CreateAlphaMergedTexture -> Failed to load alpha...(D3DXCreateTextureFromFileInMemoryEx)");
    return color;
  }
  if (width) *width = info.Width;
  if (height) *height = info.Height;
  D3DSURFACE_DESC desc;
  color->GetLevelDesc(0, &desc);
  // Pixels are paired one to one with no scaling, so different sizes would read or write past a
  // row or the last line.
  if (desc.Width != info.Width || desc.Height != info.Height) {
    Vyr::Log(0, "DX8::CreateAlphaMergedTexture -> alpha and color tex of difefrent size...");
    SafeRelease(alpha);
    return color;
  }
  D3DLOCKED_RECT c, a;
  bool colorLocked = Lock(color, &c, nullptr, D3DLOCK_NOSYSLOCK);
  bool alphaLocked = Lock(alpha, &a, nullptr, D3DLOCK_NOSYSLOCK | D3DLOCK_READONLY);
  if (!colorLocked || !alphaLocked) {
    // One lock may have succeeded while the other failed, so each is undone on its own.
    if (colorLocked) Unlock(color);
    if (alphaLocked) Unlock(alpha);
    Vyr::Log(0, "DX8::CreateAlphaMergedTexture -> Failed to lock alpha texture...");
    SafeRelease(alpha);
    return color;
  }
  for (UINT y = 0; y < desc.Height; ++y) {
    // Rows are stepped by the pitch, which may be larger than the pixels' own bytes. The two
    // textures have different pitches, so each pointer uses its own.
    uint8_t* row = static_cast<uint8_t*>(c.pBits) + size_t(y) * c.Pitch;
    const uint8_t* alphaRow = static_cast<const uint8_t*>(a.pBits) + size_t(y) * a.Pitch;
    for (UINT x = 0; x < desc.Width; ++x) row[x * 4 + 3] = alphaRow[x];
  }
  Unlock(color);
  Unlock(alpha);
  // The smaller levels were made at load time from the old alpha. They are rebuilt from level 0,
  // after both locks are gone, or distant drawing would still show the old transparency.
  if (extraMipLevels != 0) {
    D3DXFilterTexture(color, nullptr, 0, D3DX_DEFAULT);
    color->AddDirtyRect(nullptr);
  }
  SafeRelease(alpha);
  return color;
}

// Copies the whole image to (x, y) on level 0. An image 10 wide at x = 250 on a texture 256 wide
// would end at 260, so it is refused with false. The sums are made in 64 bits so that a huge width
// cannot wrap around and pass, and the sign is tested before the cast to unsigned.
bool DrawImageOnTexture(IDirect3DTexture9* texture, const Vyr::RgbaImage& image, int32_t x, int32_t y) {
  D3DSURFACE_DESC desc;
  if (!texture || FAILED(texture->GetLevelDesc(0, &desc))) {
    Vyr::Log(0, "Failed to get level desc...");
    return false;
  }
  if (image.IsEmpty()) return true;
  // The caller keeps the image inside the texture; anything reaching outside is refused here
  // rather than written past the level's memory.
  if (x < 0 || y < 0 || uint64_t(x) + image.width > desc.Width || uint64_t(y) + image.height > desc.Height) return false;
  // These three formats are written straight into the texture by the loops below; for others the
  // temporary surface is filled and then converted.
  bool direct = desc.Format == D3DFMT_A8R8G8B8 || desc.Format == D3DFMT_X8R8G8B8 || desc.Format == D3DFMT_A4R4G4B4;
  IDirect3DSurface9* level = nullptr;
  IDirect3DSurface9* temporary = nullptr;
  D3DLOCKED_RECT locked;
  D3DFORMAT format = desc.Format;
  bool ok;
  // Only the image's rectangle is locked, so only it counts as written and is sent to the device.
  RECT target{x, y, x + int32_t(image.width), y + int32_t(image.height)};
  {
    std::lock_guard<std::mutex> guard(TextureLockMutex);
    if (direct) {
      ok = SUCCEEDED(texture->LockRect(0, &locked, &target, 0));
    } else {
      // From here format describes the memory being written, not the texture, so the copy loop
      // takes its plain 32-bit branch.
      format = D3DFMT_A8R8G8B8;
      ok = SUCCEEDED(texture->GetSurfaceLevel(0, &level)) &&
           SUCCEEDED(S.device->CreateOffscreenPlainSurface(image.width, image.height, D3DFMT_A8R8G8B8,
                                                           D3DPOOL_SYSTEMMEM, &temporary, nullptr)) &&
           SUCCEEDED(temporary->LockRect(&locked, nullptr, 0));
    }
  }
  if (!ok) {
    SafeRelease(temporary);
    SafeRelease(level);
    return true;
  }
  // Both locks start at the image's top-left corner.
  for (uint32_t row = 0; row < image.height; ++row) {
    const uint8_t* source = image.pixels + size_t(row) * image.width * 4;
    uint8_t* dest = static_cast<uint8_t*>(locked.pBits) + size_t(row) * locked.Pitch;
    if (format == D3DFMT_A8R8G8B8) {
      std::memcpy(dest, source, size_t(image.width) * 4);
    } else if (format == D3DFMT_X8R8G8B8) {
      for (uint32_t i = 0; i < image.width; ++i) {
        uint8_t* d = dest + size_t(i) * 4;
        // The source alpha has no place in this format, so the unused byte is set to a fixed 255.
        d[0] = source[i * 4], d[1] = source[i * 4 + 1], d[2] = source[i * 4 + 2], d[3] = 255;
      }
    } else {
      for (uint32_t i = 0; i < image.width; ++i) {
        uint16_t v = Pack4444(source + i * 4);
        std::memcpy(dest + size_t(i) * 2, &v, 2);
      }
    }
  }
  {
    std::lock_guard<std::mutex> guard(TextureLockMutex);
    // A temporary surface exists only on the indirect path. It must be unlocked before D3DX reads
    // it, and the load both converts the pixels and places them at the target rectangle.
    if (temporary) {
      temporary->UnlockRect();
      D3DXLoadSurfaceFromSurface(level, nullptr, &target, temporary, nullptr, nullptr, D3DX_DEFAULT, 0);
      SafeRelease(temporary);
      SafeRelease(level);
    } else {
      texture->UnlockRect(0);
    }
  }
  texture->AddDirtyRect(&target);
  // Levels below the top still hold the old picture, so they are filtered again from level 0 when
  // there are such levels.
  if (texture->GetLevelCount() >= 2) D3DXFilterTexture(texture, nullptr, 0, D3DX_FILTER_LINEAR);
  return true;
}

// Reads a rectangle of level 0 into the top-left corner of an image that already has its memory.
// The image is not resized, and pixels beyond the copied part keep their contents.
bool CopyImageFromTexture(Vyr::RgbaImage& image, IDirect3DTexture9* texture, int32_t x, int32_t y, int32_t width,
                          int32_t height) {
  D3DSURFACE_DESC desc;
  if (!texture || FAILED(texture->GetLevelDesc(0, &desc))) {
    Vyr::Log(0, "Failed to get level desc...");
    return false;
  }
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || uint32_t(x) >= desc.Width || uint32_t(y) >= desc.Height ||
      image.IsEmpty())
    return false;
  // The copy is limited by the texture, the image and the request. With a texture 256 wide, x =
  // 250, an image 16 wide and width 10, min(6, 16, 10) gives 6 columns, and the locked rectangle
  // runs from 250 to 256.
  int32_t columns = std::min({int32_t(desc.Width) - x, int32_t(image.width), width});
  int32_t rows = std::min({int32_t(desc.Height) - y, int32_t(image.height), height});
  RECT rect{x, y, std::min(x + width, int32_t(desc.Width)), std::min(y + height, int32_t(desc.Height))};
  D3DLOCKED_RECT locked;
  if (!Lock(texture, &locked, &rect, D3DLOCK_READONLY)) {
    Vyr::Log(1, "CopyImageFromTexture -> Failed to lock texture...");
    return false;
  }
  // The image's own width sets the row step, even when fewer columns are copied.
  auto destRow = [&](int32_t r) { return image.pixels + size_t(r) * image.width * 4; };
  switch (desc.Format) {
    case D3DFMT_A8R8G8B8:
      for (int32_t r = 0; r < rows; ++r)
        std::memcpy(destRow(r), static_cast<uint8_t*>(locked.pBits) + size_t(r) * locked.Pitch, size_t(columns) * 4);
      Unlock(texture);
      return true;
    case D3DFMT_X8R8G8B8:
      for (int32_t r = 0; r < rows; ++r) {
        const uint8_t* s = static_cast<uint8_t*>(locked.pBits) + size_t(r) * locked.Pitch;
        uint8_t* d = destRow(r);
        for (int32_t i = 0; i < columns; ++i) d[i * 4] = s[i * 4], d[i * 4 + 1] = s[i * 4 + 1], d[i * 4 + 2] = s[i * 4 + 2], d[i * 4 + 3] = 255;
      }
      Unlock(texture);
      return true;
    case D3DFMT_A4R4G4B4:
      for (int32_t r = 0; r < rows; ++r) {
        const uint8_t* s = static_cast<uint8_t*>(locked.pBits) + size_t(r) * locked.Pitch;
        uint8_t* d = destRow(r);
        for (int32_t i = 0; i < columns; ++i) {
          uint16_t v;
          std::memcpy(&v, s + i * 2, 2);
          // Each four-bit value goes to the high half of its byte with the low half zero. 0xCF81
          // gives 10 80 F0 C0, which Pack4444 turns back into 0xCF81.
          d[i * 4] = uint8_t((v & 0xF) << 4), d[i * 4 + 1] = uint8_t(((v >> 4) & 0xF) << 4);
          d[i * 4 + 2] = uint8_t(((v >> 8) & 0xF) << 4), d[i * 4 + 3] = uint8_t(((v >> 12) & 0xF) << 4);
        }
      }
      Unlock(texture);
      return true;
    default:
      break;
  }
  // The direct lock is of no use for other formats and is released before D3DX reads the same
  // level.
  Unlock(texture);
  IDirect3DSurface9* level = nullptr;
  IDirect3DSurface9* temporary = nullptr;
  bool ok = SUCCEEDED(texture->GetSurfaceLevel(0, &level)) &&
            SUCCEEDED(S.device->CreateOffscreenPlainSurface(UINT(width), UINT(height), D3DFMT_A8R8G8B8,
                                                            D3DPOOL_SYSTEMMEM, &temporary, nullptr));
  // The target has the size of the clipped source rectangle, so the conversion does not scale,
  // even when the temporary surface is larger.
  RECT target{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  ok = ok && SUCCEEDED(D3DXLoadSurfaceFromSurface(temporary, nullptr, &target, level, nullptr, &rect, D3DX_DEFAULT, 0));
  if (ok) {
    std::lock_guard<std::mutex> guard(TextureLockMutex);
    ok = SUCCEEDED(temporary->LockRect(&locked, nullptr, D3DLOCK_READONLY));
  }
  if (ok) {
    for (int32_t r = 0; r < rows; ++r)
      std::memcpy(destRow(r), static_cast<uint8_t*>(locked.pBits) + size_t(r) * locked.Pitch, size_t(columns) * 4);
    std::lock_guard<std::mutex> guard(TextureLockMutex);
    temporary->UnlockRect();
  }
  SafeRelease(temporary);
  SafeRelease(level);
  return ok;
}

// Reads the top-left part of the current render target through a system-memory copy, converted to
// 32 bits. GetRenderTarget adds a reference, so each return after it releases the target.
bool CopyImageFromRenderTarget(Vyr::RgbaImage& image, int32_t width, int32_t height) {
  if (!S.device) return false;
  IDirect3DSurface9* target = nullptr;
  if (FAILED(S.device->GetRenderTarget(0, &target))) return false;
  D3DSURFACE_DESC desc;
  if (FAILED(target->GetDesc(&desc))) {
    Vyr::Log(0, "Failed to get level desc...");
    SafeRelease(target);
    return false;
  }
  // The smallest of image, request and target wins. The test that follows also stops a surface of
  // zero or negative size from being asked for.
  int32_t columns = std::min({int32_t(image.width), width, int32_t(desc.Width)});
  int32_t rows = std::min({int32_t(image.height), height, int32_t(desc.Height)});
  if (columns < 1 || rows < 1 || image.IsEmpty()) {
    SafeRelease(target);
    return false;
  }
  IDirect3DSurface9* copy = nullptr;
  RECT rect{0, 0, columns, rows};
  D3DLOCKED_RECT locked;
  bool ok = SUCCEEDED(S.device->CreateOffscreenPlainSurface(UINT(columns), UINT(rows), D3DFMT_A8R8G8B8,
                                                            D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
            SUCCEEDED(D3DXLoadSurfaceFromSurface(copy, nullptr, &rect, target, nullptr, &rect, D3DX_FILTER_NONE, 0));
  if (ok) {
    std::lock_guard<std::mutex> guard(TextureLockMutex);
    ok = SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY));
  }
  if (ok) {
    for (int32_t r = 0; r < rows; ++r)
      std::memcpy(image.pixels + size_t(r) * image.width * 4, static_cast<uint8_t*>(locked.pBits) + size_t(r) * locked.Pitch,
                  size_t(columns) * 4);
    std::lock_guard<std::mutex> guard(TextureLockMutex);
    copy->UnlockRect();
  }
  SafeRelease(copy);
  SafeRelease(target);
  return ok;
}

// Fills a rectangle that starts at the texture's top-left corner with one 0xAARRGGBB colour. Only
// A8R8G8B8 and A4R4G4B4 are supported; another format is logged and gives false.
bool FillRectTexture(IDirect3DTexture9* texture, int32_t width, int32_t height, uint32_t color) {
  D3DSURFACE_DESC desc;
  if (!texture || FAILED(texture->GetLevelDesc(0, &desc))) {
    Vyr::Log(0, "FillRectTexture: Failed to get level desc...");
    return false;
  }
  // A size beyond the texture is cut to it and a negative one becomes 0, which fills nothing: a
  // width of 300 on a 256 texture gives 256.
  width = std::clamp(width, 0, int32_t(desc.Width));
  height = std::clamp(height, 0, int32_t(desc.Height));
  D3DLOCKED_RECT locked;
  if (!Lock(texture, &locked, nullptr, 0)) return true;
  uint8_t bgra[4];
  // Little-endian order puts blue first, as Pack4444 expects. 0xFF8040C0 is stored as C0 40 80 FF
  // and packs to 0xF84C.
  Vyr::StoreLE<uint32_t>(bgra, color);
  if (desc.Format == D3DFMT_A8R8G8B8) {
    for (int32_t r = 0; r < height; ++r) {
      uint8_t* row = static_cast<uint8_t*>(locked.pBits) + size_t(r) * locked.Pitch;
      for (int32_t i = 0; i < width; ++i) std::memcpy(row + size_t(i) * 4, &color, 4);
    }
  } else if (desc.Format == D3DFMT_A4R4G4B4) {
    uint16_t v = Pack4444(bgra);
    for (int32_t r = 0; r < height; ++r) {
      uint8_t* row = static_cast<uint8_t*>(locked.pBits) + size_t(r) * locked.Pitch;
      for (int32_t i = 0; i < width; ++i) std::memcpy(row + size_t(i) * 2, &v, 2);
    }
  } else {
    Vyr::Log(1, "Unsupported texture format for FillRectTexture");
    // The lock was taken before the format was checked, so this exit has to undo it too.
    Unlock(texture);
    return false;
  }
  Unlock(texture);
  RECT dirty{0, 0, width, height};
  texture->AddDirtyRect(&dirty);
  return true;
}

// Gives the size of level 0. On failure neither output is written, so the caller should set both
// beforehand; either pointer may be null.
void GetTextuteExtent(IDirect3DBaseTexture9* base, uint32_t* width, uint32_t* height) {
  auto* texture = dynamic_cast<IDirect3DTexture9*>(base);
  D3DSURFACE_DESC desc;
  if (!texture || FAILED(texture->GetLevelDesc(0, &desc))) {
    Vyr::Log(0, "GetTextuteExtent: Failed to get level desc...");
    return;
  }
  if (width) *width = desc.Width;
  if (height) *height = desc.Height;
}

}  // namespace DX8
