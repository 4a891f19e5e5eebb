// Sprite tables over arbitrary bytes. The first byte chooses the form: 0 the binary table (".tga_ex"),
// 1 the texture descriptor (".tex"), 2 the XML sprite text; the rest is the file.
#include <cstdint>

#include "engine/render/texture.h"
#include "engine/render/texture_descriptor.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/render_support.h"

namespace {
Vyr::Texture* g_texture = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  if (!VyrFuzz::StartRecordingRenderer()) return 0;
  g_texture = new Vyr::Texture("fuzz.tga");
  g_texture->AddRef();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data + 1, static_cast<int>(size - 1), nullptr));
  switch (data[0] % 3) {
    case 0:
      g_texture->CreateEmpty(128, 64);
      g_texture->LoadTextureExData(file.Get());
      break;
    case 1: {
      Vyr::TextureDescriptor::Parse(*file);
      file->Seek(0, Vyr::File::SEEK_FROM_START);
      Vyr::StrongRef<Vyr::Texture> described(new Vyr::Texture("fuzz.tex"));
      described->Load(file.Get());
      break;
    }
    default: {
      // The XML form is read from the disk by the file's name.
      VyrFuzz::WriteFile("sprites.xml", data + 1, size - 1);
      Vyr::StrongRef<Vyr::DiskFile> text(new Vyr::DiskFile("sprites.xml", "rb"));
      g_texture->CreateEmpty(128, 64);
      g_texture->LoadSpritesFromText(text.Get());
      break;
    }
  }
  // Whatever table came out must write out again and draw nowhere out of bounds.
  Vyr::StrongRef<Vyr::VectorFile> out(new Vyr::VectorFile);
  g_texture->SaveTextureExData(out.Get());
  for (uint32_t i = 0; i < g_texture->GetSpriteCount() && i < 8; ++i)
    g_texture->HitTest(i, 3, 3, 0, 0, 0.5f, 1, 1, false, 0);
  return 0;
}
