#pragma once
// Golden images of drawing tests: 8-bit RGBA PNG files read into and written from BGRA pixels, and
// the per-pixel difference the comparisons allow for. A test writes its image over the golden file
// when VYR_UPDATE_GOLDEN is set.
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/rgba_image.h"

namespace RenderTest {

inline bool ReadPng(const std::string& path, Vyr::RgbaImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_BGRA;
  image = Vyr::RgbaImage(png.width, png.height);
  bool ok = png_image_finish_read(&png, nullptr, image.pixels, 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

inline bool WritePng(const std::string& path, const Vyr::RgbaImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_BGRA;
  return png_image_write_to_file(&png, path.c_str(), 0, image.pixels, 0, nullptr) != 0;
}

// The largest difference of the colour channels of two pixels (alpha left out).
inline int ChannelDifference(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return most;
}

inline bool UpdatingGolden() { return std::getenv("VYR_UPDATE_GOLDEN") != nullptr; }

}  // namespace RenderTest
