// The global progress file "duskvane.dat" over arbitrary bytes, read as the game loads it: its
// checksum trailer, then the class progress records and every block after them.
#include <cstdint>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "game/rules/run/duskvane_data.h"
#include "game/rules/run/loader_saver.h"
#include "launcher/core/mod_config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  // Old settings blocks may switch a custom setting off, which rewrites the settings file.
  OrvModConfig::SetFolder(VyrFuzz::ScratchFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes().assign(data, data + size);
  DskDuskvaneData progress;
  DskLoaderSaver::ReadDuskvaneData(file.Get(), progress);
  return 0;
}
