// A saved board over arbitrary bytes: an object tree whose root record is read into a fresh dungeon
// scene, which rebuilds its grid from the placed tiles of a small tileset in a memory package and
// reads its path progress, saved objects and their states.
#include <cstdint>

#include "fuzz/board_support.h"
#include "fuzz/fuzz_support.h"

// Every board builds its sector grid anew, up to 65536 sectors of a few hundred bytes each. With the
// allocator's defaults each input faults in fresh pages: freed grids wait in a quarantine of 256 MB
// and the first 4 KB of every block are filled. A small quarantine lets the next board reuse the
// last one's memory; the options the run is given still win.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16:max_malloc_fill_size=0"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  Vyr::StrongRef<Vyr::Texture> texture = VyrFuzz::MountBoardTileset(VyrFuzz::MountMemoryPackage());
  if (!texture) std::abort();
  // Loaded once, holding its texture: its manager keeps it between boards, as between battles, and
  // releases it at exit.
  if (!EmwTilesetManager::Get()->GetTileset(VyrFuzz::kBoardTileset, false)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes().assign(data, data + size);
  Vyr::StrongRef<EmwDungeonBase> scene(new EmwDungeonBase("fuzz"));
  Vyr::BasicSerializator reader(file.Get());
  reader.LoadHierarchy(scene.Get(), false, true);
  return 0;
}
