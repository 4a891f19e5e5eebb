#pragma once
// Shared set-up of the fuzz targets: a quiet engine root and a scratch working folder, removed at
// exit, so that nothing a target does lands beside the sources.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/root.h"

namespace VyrFuzz {

inline std::string& ScratchFolder() {
  static auto* folder = new std::string();
  return *folder;
}

inline void RemoveScratchFolder() {
  std::error_code ec;
  if (!ScratchFolder().empty()) std::filesystem::remove_all(ScratchFolder(), ec);
}

inline void QuietEngine() {
  const char* tmp = std::getenv("TMPDIR");
  std::string scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/vyr_fuzz_XXXXXX";
  if (char* made = mkdtemp(scratch.data())) {
    if (chdir(made) != 0) std::abort();
    ScratchFolder() = made;
    std::atexit(&RemoveScratchFolder);
  }
  Vyr::Root::Get()->SetEchoToStdErr(false);
}

}  // namespace VyrFuzz
