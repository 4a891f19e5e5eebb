// The custom settings text file over arbitrary bytes: read into the typed options and written back.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "launcher/core/mod_config.h"

namespace {
DuskvaneConfig* g_config = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  OrvModConfig::SetFolder(VyrFuzz::ScratchFolder());
  g_config = DuskvaneConfig::Instance();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VyrFuzz::WriteFile(OrvModConfig::FilePath(OrvModConfig::kFileName), data, size);
  g_config->Load();
  g_config->Save();
  return 0;
}
