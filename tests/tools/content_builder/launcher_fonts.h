#pragma once
// The launcher's three fonts rasterised as the content builder does, put into an in-memory package
// for tests that measure or draw the launcher's texts.
#include <string>

#include "tests/engine/storage/memory_package.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/font_raster.h"

namespace VyrTest {

inline bool PutLauncherFonts(MemoryPackage& package, const std::string& ttfPath, std::string& error) {
  const int pixels[3] = {16, 24, 32};
  for (int i = 0; i < 3; ++i) {
    const std::string name = Vyr::Content::kLauncherFonts[i];
    const std::string stem = name.substr(0, name.rfind('.'));
    Vyr::Content::BitmapFontFiles font;
    if (!Vyr::Content::BuildBitmapFont(ttfPath, pixels[i], stem + ".vyr", stem + ".tga", font, error)) return false;
    package.Put(name, font.fontTree);
    package.Put(stem + ".tga", font.image);
    package.Put(stem + ".tga_ex", font.spriteTable);
  }
  return true;
}

}  // namespace VyrTest
