// Timed files of the current profile over arbitrary bytes.
#include <cstdint>

#include "engine/storage/save_manager2.h"
#include "fuzz/fuzz_support.h"
#include "launcher/core/profile.h"
#include "launcher/core/timed_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  Vyr::SaveManager2* manager = Vyr::SaveManager2::Get();
  manager->SetSavePath(VyrFuzz::ScratchFolder() + "/saves");
  manager->SetSaveOnDelete(false);
  auto* profile = new OrvProfile("Fuzz");
  // The profile must be inserted and made current here, once, because every input takes its folder
  // from the current profile.
  manager->InsertObject(profile, Vyr::SaveManager2::PROFILES);
  manager->SetCurProfile(profile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string folder = Vyr::SaveManager2::Get()->GetCurrentProfileFilesPath();
  if (folder.empty()) return 0;
  // Written under the full path but read back by bare name, so the reader has to resolve it to
  // this same folder.
  VyrFuzz::WriteFile(folder + "/cookie.dat", data, size);
  OrvUtils::ReadTimedFile("cookie.dat");
  return 0;
}
