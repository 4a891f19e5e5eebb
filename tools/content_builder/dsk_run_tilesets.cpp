// The tilesets a whole run's floors name: the maze of floors 1 to 4, the caves of 5 to 8, the ruins
// of 9 to 11 and the last floor's. The crypt stands in for each, as it does for the first maze.
#include <filesystem>
#include <string>

#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

bool BuildRunFloorTilesets(const std::string& dskFolder, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(dskFolder) / "tilesets";
  const fs::path crypt = folder / "crypt.vyr";
  for (const char* name : {"dsk_maze2.vyr", "dsk_maze3.vyr", "dsk_maze4.vyr", "dsk_cave1.vyr", "dsk_cave2.vyr",
                           "dsk_cave3.vyr", "dsk_cave4.vyr", "dsk_ruins1.vyr", "dsk_ruins2.vyr", "dsk_ruins3.vyr",
                           "dsk_hell.vyr"}) {
    std::error_code ec;
    fs::copy_file(crypt, folder / name, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      error = "cannot write " + (folder / name).string();
      return false;
    }
  }
  return true;
}

}  // namespace Vyr::Content
