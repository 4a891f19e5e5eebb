// The launcher's XML registry file over arbitrary bytes: read, looked up, changed and printed.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "launcher/core/file_registry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VyrFuzz::WriteFile("registry.xml", data, size);
  FileRegistry registry("registry.xml");
  registry.GetValue("Language", "Settings", "en");
  registry.GetValues({"a", "b\\c"}, "Settings", "");
  for (const std::string& key : registry.ListKeys("", "")) registry.ListValues(key, "");
  registry.SetValue("Seen", "1", "Settings\\Deep");
  registry.RemoveValue("a", "Settings");
  registry.Print();
  return 0;
}
