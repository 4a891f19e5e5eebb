// A saved board over arbitrary bytes: an object tree whose root record is read into a fresh dungeon
// scene, which rebuilds its grid from the placed tiles of a small tileset in a memory package and
// reads its path progress, saved objects and their states.
#include <cstdint>

#include "fuzz/board_support.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  if (!VyrFuzz::MountBoardTileset(VyrFuzz::MountMemoryPackage())) std::abort();
  // Held for the whole run, as a battle holds its tileset while boards come and go.
  if (EmwTileset* tileset = EmwTilesetManager::Get()->GetTileset(VyrFuzz::kBoardTileset, true)) (void)tileset;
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
