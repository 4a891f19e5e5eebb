#pragma once
// The launcher's own content as the content builder makes it, put into an in-memory package for
// tests that draw launcher windows for real: the atlas, the three launcher fonts and the English
// launcher texts.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/storage/memory_package.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/font_raster.h"

namespace LauncherContentTest {

// False with the reason in `error` when a file cannot be built.
inline bool AddAtlasAndFonts(VyrTest::MemoryPackage* package, std::string& error) {
  Vyr::Content::AtlasFiles atlas;
  if (!Vyr::Content::BuildLauncherAtlas(CONTENT_FONT, atlas, error)) return false;
  package->Put(Vyr::Content::kLauncherAtlas, atlas.descriptor);
  package->Put(Vyr::Content::kLauncherAtlasImage, atlas.image);
  package->Put(Vyr::Content::kLauncherAtlasTable, atlas.spriteTable);
  const int pixels[3] = {16, 24, 32};
  for (int i = 0; i < 3; ++i) {
    const std::string name = Vyr::Content::kLauncherFonts[i];
    const std::string stem = name.substr(0, name.rfind('.'));
    Vyr::Content::BitmapFontFiles font;
    if (!Vyr::Content::BuildBitmapFont(CONTENT_FONT, pixels[i], stem + ".vyr", stem + ".tga", font, error))
      return false;
    package->Put(name, font.fontTree);
    package->Put(stem + ".tga", font.image);
    package->Put(stem + ".tga_ex", font.spriteTable);
  }
  return true;
}

// A string-table source of the content folder's English texts; empty when it cannot be read.
inline std::string EnglishTexts(const std::string& file) {
  std::ifstream in(std::string(CONTENT_SOURCES) + "/lang_en/" + file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Relative luminance of a pixel (sRGB, 0..1).
inline float Luminance(uint32_t argb) {
  auto linear = [](uint32_t c) {
    const float v = static_cast<float>(c & 255) / 255.0f;
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(argb >> 16) + 0.7152f * linear(argb >> 8) + 0.0722f * linear(argb);
}

}  // namespace LauncherContentTest
