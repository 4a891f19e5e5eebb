// pac_packer OUTPUT.pac FOLDER
// Packs every file below FOLDER into OUTPUT.pac, each named by its path below the folder with
// backslash separators, as the program asks for it.
#include <cstdio>

#include "tools/pac_packer/pac_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.pac FOLDER\n", argv[0]);
    return 2;
  }
  Vyr::PacWriter writer;
  if (!writer.AddFolder(argv[2])) {
    std::fprintf(stderr, "pac_packer: %s\n", writer.GetError().c_str());
    return 1;
  }
  if (!writer.WriteToPath(argv[1])) {
    std::fprintf(stderr, "pac_packer: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("pac_packer: %zu entries written to %s\n", writer.EntryCount(), argv[1]);
  return 0;
}
