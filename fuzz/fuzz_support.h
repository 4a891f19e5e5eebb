#pragma once
// Shared set-up of the fuzz targets: a quiet engine root and a scratch working folder, removed at
// exit, so that nothing a target does lands beside the sources.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/cpp_package.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/package.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"
#include "tests/engine/storage/memory_package.h"

namespace VyrTest {
// The edges of the libraries the target links, bound as the program binds them (generated per target).
void BindLinkedEdges();
}  // namespace VyrTest

namespace VyrFuzz {

inline std::string& ScratchFolder() {
  static auto* folder = new std::string();
  return *folder;
}

inline void RemoveScratchFolder() {
  std::error_code ec;
  if (!ScratchFolder().empty()) std::filesystem::remove_all(ScratchFolder(), ec);
}

// Under libFuzzer, whose main is its own, the targets bind their edges here (the replay main binds
// them before this too).
inline void QuietEngine() {
  VyrTest::BindLinkedEdges();
  const char* tmp = std::getenv("TMPDIR");
  std::string scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/vyr_fuzz_XXXXXX";
  if (char* made = mkdtemp(scratch.data())) {
    if (chdir(made) != 0) std::abort();
    ScratchFolder() = made;
    std::atexit(&RemoveScratchFolder);
  }
  Vyr::Root::Get()->SetEchoToStdErr(false);
}

// Replaces the file at `path` (below the scratch folder, engine separators allowed) with the bytes.
inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::filesystem::path p(Vyr::ToNativePath(path));
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::FILE* out = std::fopen(p.c_str(), "wb");
  if (!out) return;
  if (size > 0) std::fwrite(data, 1, size, out);
  std::fclose(out);
}

// Mounts a memory package in the root, kept for the whole run.
inline VyrTest::MemoryPackage* MountMemoryPackage() {
  auto* package = new VyrTest::MemoryPackage("fuzz files");
  Vyr::Root::Get()->InsertObject(package, Vyr::Root::PACKAGES);
  return package;
}

}  // namespace VyrFuzz
