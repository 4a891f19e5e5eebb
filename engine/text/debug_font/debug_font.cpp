// Gives the built-in package the debug font's three files at start-up.
#include <cstddef>

#include "engine/storage/package.h"

namespace Vyr::DebugFontFiles {
extern const unsigned char kImage[];
extern const size_t kImageSize;
extern const unsigned char kSpriteTable[];
extern const size_t kSpriteTableSize;
extern const unsigned char kFontTree[];
extern const size_t kFontTreeSize;
}  // namespace Vyr::DebugFontFiles

namespace {

const bool kDebugFontInstalled [[maybe_unused]] = [] {
  using namespace Vyr::DebugFontFiles;
  Vyr::SetBuiltInFile("debugfont.png", kImage, kImageSize);
  Vyr::SetBuiltInFile("debugfont.png_ex", kSpriteTable, kSpriteTableSize);
  Vyr::SetBuiltInFile("debugfont.vyr", kFontTree, kFontTreeSize);
  return true;
}();

}  // namespace
