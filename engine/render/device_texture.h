#pragma once
// Device textures: creation, image loading, alpha merging and pixel transfer to and from images.
#include <mutex>

#include "engine/render/graphics_state.h"

namespace Vyr {
class File;
class RgbaImage;
}  // namespace Vyr

namespace DX8 {

// Held around every lock and unlock of a texture level or surface (textures are filled from the
// loader and video threads too).
extern std::mutex TextureLockMutex;

namespace Texture {
// An empty managed A8R8G8B8 texture of one level, or null.
d3d9::IDirect3DTexture9* Texture(uint32_t width, uint32_t height);
}  // namespace Texture

d3d9::IDirect3DTexture9* CreateTextureFromFile(Vyr::File* file, uint32_t extraMipLevels, bool force32,
                                               uint32_t* width, uint32_t* height);
d3d9::IDirect3DTexture9* CreateAlphaMergedTexture(Vyr::File* colorFile, Vyr::File* alphaFile,
                                                  uint32_t extraMipLevels, uint32_t* width, uint32_t* height);
bool DrawImageOnTexture(d3d9::IDirect3DTexture9* texture, const Vyr::RgbaImage& image, int32_t x, int32_t y);
bool CopyImageFromTexture(Vyr::RgbaImage& image, d3d9::IDirect3DTexture9* texture, int32_t x, int32_t y,
                          int32_t width, int32_t height);
bool CopyImageFromRenderTarget(Vyr::RgbaImage& image, int32_t width, int32_t height);
bool FillRectTexture(d3d9::IDirect3DTexture9* texture, int32_t width, int32_t height, uint32_t color);
void GetTextuteExtent(d3d9::IDirect3DBaseTexture9* texture, uint32_t* width, uint32_t* height);

}  // namespace DX8
