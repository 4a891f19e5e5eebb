// A hero file of a save slot over arbitrary bytes, read as the slot loader reads it: its checksum
// trailer, the object tree with the hero's record and its child records, and the validator. The
// first byte chooses the slot kind (1 to 12). A hero that loads is saved again.
#include <cstdint>
#include <string>

#include "engine/storage/basic_serializator.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/run_state_support.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/loader_saver.h"

namespace {
VyrFuzz::RunWorld* g_world = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  g_world = new VyrFuzz::RunWorld;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int kind = 1 + data[0] % DskLoaderSaver::kSlotKinds;
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes().assign(data + 1, data + size);
  bool damaged = false;
  Vyr::StrongRef<DskCharacterInstanceBase> hero =
      DskLoaderSaver::ReadCharacterFile(file.Get(), kind, DskLoaderSaver::FileName(kind, "20240101120000"), &damaged);
  if (hero) {
    Vyr::StrongRef<Vyr::VectorFile> again(new Vyr::VectorFile);
    Vyr::BasicSerializator(again.Get()).SaveHierarchy(hero.Get());
  }
  return 0;
}
