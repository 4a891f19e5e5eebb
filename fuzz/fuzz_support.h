#pragma once
// Shared set-up of the fuzz targets: a quiet engine root and a scratch working folder, so that
// nothing a target does lands beside the sources.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/storage/root.h"

namespace VyrFuzz {

inline void QuietEngine() {
  std::string scratch = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/vyr_fuzz_XXXXXX";
  if (char* made = mkdtemp(scratch.data())) {
    if (chdir(made) != 0) std::abort();
  }
  Vyr::Root::Get()->SetEchoToStdErr(false);
}

}  // namespace VyrFuzz
