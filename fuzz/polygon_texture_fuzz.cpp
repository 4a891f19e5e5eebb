// Polygon textures (".ptx") over arbitrary bytes, over a texture named "poly.tga" that the texture
// manager holds.
#include <cstdint>

#include "engine/render/polygon_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/render_support.h"

namespace {
Vyr::Texture* g_board = nullptr;  // kept for the whole run
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  if (!VyrFuzz::StartRecordingRenderer()) return 0;
  g_board = new Vyr::Texture("poly.tga");
  g_board->CreateEmpty(64, 32);
  Vyr::TextureManager::Get()->InsertObject(g_board);
  g_board->AddRef();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data, static_cast<int>(size), nullptr));
  Vyr::StrongRef<Vyr::PolygonTexture> polygons(new Vyr::PolygonTexture("fuzz.ptx"));
  polygons->Load(file.Get());
  // What was read is used as the program uses it.
  for (uint32_t i = 0; i < polygons->GetPolygonCount() && i < 8; ++i) {
    polygons->HitTest(i, 12, 7, 10, 5, 0.3f, 1.5f, 0.5f);
    polygons->DrawPolyEx(100, 100, i, 0, 0.3f, 1, 1, 0xFFFFFFFFu);
  }
  Vyr::StrongRef<Vyr::VectorFile> out(new Vyr::VectorFile);
  polygons->Save(out.Get());
  return 0;
}
