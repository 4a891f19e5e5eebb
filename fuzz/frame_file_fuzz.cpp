// Frame files over arbitrary bytes: the frame's own fields and the widget records they hold. What
// was read must be written out again.
#include <cstdint>

#include "engine/gui/gui_frame.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data, static_cast<int>(size), nullptr));
  Vyr::StrongRef<Vyr::GUIFrame> frame(new Vyr::GUIFrame("fuzz"));
  if (frame->Import(0, file.Get())) {
    Vyr::StrongRef<Vyr::VectorFile> out(new Vyr::VectorFile);
    frame->Export(0, out.Get());
  }
  return 0;
}
