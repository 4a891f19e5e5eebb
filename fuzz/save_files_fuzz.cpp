// The save manager's files over arbitrary bytes. The first byte chooses the file: 0 a profile's
// "profile.profile", 1 a slot's "clean" marker, 2 a setting file of the global area, 3 "general.dat"
// beside two profile slots; the rest is the file. Each is read by the manager's own loader, and what it loaded is dropped again.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/storage/save_manager2.h"
#include "fuzz/fuzz_support.h"

namespace {
Vyr::SaveManager2* g_manager = nullptr;
std::string g_saves;

std::string Slot(const std::string& name) { return g_saves + "/" + name + Vyr::SaveManager2::kSlotSuffixes[0]; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  g_saves = VyrFuzz::ScratchFolder() + "/saves";
  g_manager = Vyr::SaveManager2::Get();
  g_manager->SetSavePath(g_saves);
  g_manager->SetSaveOnDelete(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::error_code ec;
  std::filesystem::remove_all(g_saves, ec);
  const uint8_t* file = data + 1;
  size_t length = size - 1;
  switch (data[0] % 4) {
    case 0: {
      VyrFuzz::WriteFile(Slot("Fuzz") + "/" + Vyr::SaveManager2::kProfileFileName, file, length);
      if (Vyr::Object* profile = g_manager->LoadProfileObject("Fuzz", {false, 1}))
        g_manager->RemoveObject(profile, Vyr::SaveManager2::PROFILES);
      break;
    }
    case 1: {
      VyrFuzz::WriteFile(Slot("Fuzz") + "/" + Vyr::SaveManager2::kProfileFileName, nullptr, 0);
      VyrFuzz::WriteFile(Slot("Fuzz") + "/" + Vyr::SaveManager2::kCleanFileName, file, length);
      uint64_t counter = 0;
      g_manager->IsProfileClean(Slot("Fuzz"), "Fuzz", counter);
      std::map<std::string, Vyr::SaveManager2::SlotInfo> found;
      g_manager->ScanProfiles(found);
      break;
    }
    case 3: {
      for (const char* name : {"Alice", "Fuzz"})
        VyrFuzz::WriteFile(Slot(name) + "/" + Vyr::SaveManager2::kProfileFileName, nullptr, 0);
      VyrFuzz::WriteFile(g_saves + "/" + Vyr::SaveManager2::kGeneralFileName, file, length);
      g_manager->LoadInternal(0);
      break;
    }
    default: {
      VyrFuzz::WriteFile(Slot(Vyr::SaveManager2::kGlobalName) + "/fuzz.setting", file, length);
      g_manager->LoadSettingObjects(Vyr::SaveManager2::kGlobalName, {false, 1});
      std::vector<Vyr::Object*> settings;
      g_manager->EnumObjects(Vyr::SaveManager2::SETTINGS, settings);
      for (Vyr::Object* setting : settings) g_manager->RemoveObject(setting, Vyr::SaveManager2::SETTINGS);
      break;
    }
  }
  return 0;
}
