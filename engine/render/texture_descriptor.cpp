#include "engine/render/texture_descriptor.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/storage/file.h"

namespace Vyr {

namespace {
// A line longer than this is read in pieces, each taken as a line of its own.
constexpr int kLineCapacity = 128;
}  // namespace

void TextureDescriptor::ParseLine(std::string line) {
  if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
  // Lines tagged for other readers are skipped; the loader's own tag is the empty one.
  if (!line.empty() && line[0] == '[') {
    size_t close = line.find(']');
    if (close != std::string::npos) {
      if (close != 1) return;
      line.erase(0, 2);
    }
  }
  if (line.size() >= 3 && line[1] == ':') {
    std::string path = line.substr(2);
    switch (line[0]) {
      case 'c':
        colourPaths.push_back(path);
        break;
      case 'a':
        alphaPath = path;
        hasAlphaPath = true;
        break;
      case 's':
        spriteTablePath = path;
        hasSpriteTablePath = true;
        break;
      default:
        break;
    }
    return;
  }
  size_t colon = line.find(':');
  if (colon == std::string::npos) return;
  std::string key = line.substr(0, colon);
  key.erase(std::remove_if(key.begin(), key.end(), [](unsigned char c) { return std::isspace(c) != 0; }), key.end());
  std::string value = line.substr(colon + 1);
  if (value.empty() || key != "mipmaps") return;
  std::istringstream in(value);
  int levels = 0;
  in >> levels;
  if (levels != -1) mipSetting = levels;
}

TextureDescriptor TextureDescriptor::Parse(File& file) {
  TextureDescriptor descriptor;
  while (!file.IsEOF()) {
    char buffer[kLineCapacity];
    file.ReadLine(buffer, kLineCapacity);
    descriptor.ParseLine(buffer);
  }
  return descriptor;
}

}  // namespace Vyr
