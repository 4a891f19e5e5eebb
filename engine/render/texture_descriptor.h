#pragma once
// The ".tex" texture descriptor: a text file naming the colour, alpha and sprite-table files.
#include <optional>
#include <string>
#include <vector>

namespace Vyr {

class File;

struct TextureDescriptor {
  // Every "c" line in order; the first that opens is used.
  std::vector<std::string> colourPaths;
  // The last "a" and "s" lines; empty when there was none.
  std::string alphaPath;
  std::string spriteTablePath;
  bool hasAlphaPath = false;
  bool hasSpriteTablePath = false;
  // The last "mipmaps" setting other than -1.
  std::optional<int> mipSetting;

  // Applies one line (without its line end) the way the loader reads it.
  void ParseLine(std::string line);
  // Reads the whole file line by line.
  static TextureDescriptor Parse(File& file);
};

}  // namespace Vyr
