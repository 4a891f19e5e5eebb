// The launcher configuration XML over arbitrary bytes, read as the installed copy.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "launcher/services/launcher_config_manager.h"

namespace {
OrvLauncherConfigManager* g_manager = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  // Comes after QuietEngine, since the scratch folder's name stays empty until that call has made
  // the folder.
  OrvLauncherConfigManager::SetFolder(VyrFuzz::ScratchFolder());
  g_manager = new OrvLauncherConfigManager("fuzz config");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The file is truncated on opening, so a shorter input keeps no tail of the previous one.
  VyrFuzz::WriteFile(OrvLauncherConfigManager::PathOf(OrvLauncherConfigManager::kInstalledFile), data, size);
  g_manager->Load();
  // Queried after every load, whether or not the bytes parsed.
  for (int i = 0; i < OrvLauncherConfigManager::kPedestalCount; ++i) g_manager->GetPedestal(i);
  g_manager->GetNewestNewsId();
  return 0;
}
