// The .pac readers (streamed and in memory) over arbitrary archive bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/storage/file.h"
#include "engine/storage/pac_mem_package.h"
#include "engine/storage/pac_package.h"
#include "engine/storage/package.h"
#include "fuzz/fuzz_support.h"

namespace {
// Each input is written to one file at this path, then read back through the streamed package and
// the in-memory one, with the same listing, opens and reads for both.
std::string g_path;

// Opens and reads every entry (a bounded amount of each).
void ReadAll(Vyr::Package& package) {
  std::vector<std::string> names;
  package.EnumFiles(names);
  char buffer[4096];
  for (const std::string& name : names) {
    Vyr::StrongRef<Vyr::File> file(package.OpenFile(name));
    if (!file) continue;
    file->GetSize();
    // At most 16 reads of 4096 bytes, 64 KiB per entry, whatever size the archive claims.
    for (int i = 0; i < 16 && file->Read(buffer, sizeof buffer) > 0; ++i) {
    }
    // Three bytes from the end, the eight-byte read below has to cross the entry's end.
    file->Seek(-3, Vyr::File::SEEK_FROM_END);
    file->Read(buffer, 8);
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  // The process id keeps parallel runs in one folder from overwriting each other's archive.
  g_path = "fuzz_" + std::to_string(getpid()) + ".pac";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* out = std::fopen(g_path.c_str(), "wb");
  if (!out) return 0;
  std::fwrite(data, 1, size, out);
  // Closing flushes the buffered bytes, which the readers need since they open the file by path.
  std::fclose(out);
  Vyr::StrongRef<Vyr::PacPackage> streamed(new Vyr::PacPackage(g_path));
  ReadAll(*streamed);
  Vyr::StrongRef<Vyr::PacMemPackage> inMemory(new Vyr::PacMemPackage(g_path));
  ReadAll(*inMemory);
  return 0;
}
