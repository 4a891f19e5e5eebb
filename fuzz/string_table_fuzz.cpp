// The string-table parser over arbitrary bytes.
#include <cstdint>

#include "engine/storage/memory_file.h"
#include "engine/storage/string_table.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data, static_cast<int>(size), nullptr));
  file->SetName("fuzz.utf8");
  Vyr::StringTable table;
  table.Load(file.Get());
  // The lookup runs whatever Load returned, so a table that was refused or only partly filled is
  // queried as well.
  table.GetString("name");
  return 0;
}
