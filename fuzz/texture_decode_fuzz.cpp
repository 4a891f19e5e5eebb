// Image files over arbitrary bytes, through the engine's texture-from-file path on the recording
// device: PNG, JPEG or (anything else) TGA, as the decoder's signature check sorts them. The first
// byte chooses how the texture is asked for: bit 0 forces 32-bit texels, bits 1-2 add mip levels.
// The header-only query runs over the same bytes.
#include <cstdint>

#include "engine/render/device_texture.h"
#include "engine/storage/memory_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/render_support.h"
#include "platform/d3d9/d3dx.h"

namespace {
bool g_started = false;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  g_started = VyrFuzz::StartRecordingRenderer();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!g_started || size < 1) return 0;
  const bool force32 = (data[0] & 1) != 0;
  const uint32_t extraMipLevels = (data[0] >> 1) & 3;
  ++data;
  --size;
  d3d9::D3DXIMAGE_INFO info;
  d3d9::D3DXGetImageInfoFromFileInMemory(data, static_cast<d3d9::UINT>(size), &info);
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data, static_cast<int>(size), nullptr));
  uint32_t width = 0, height = 0;
  if (d3d9::IDirect3DTexture9* texture =
          DX8::CreateTextureFromFile(file.Get(), extraMipLevels, force32, &width, &height))
    texture->Release();
  return 0;
}
