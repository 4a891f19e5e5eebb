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

// `fast` trades a larger file for a sixth of the time: for the many screens a road photographs, not for
// golden files.
inline bool WritePng(const std::string& path, const Vyr::RgbaImage& image, bool fast = false) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (fast) png.flags = PNG_IMAGE_FLAG_FAST;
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

// An image against its golden file (rewritten from the image first when VYR_UPDATE_GOLDEN is set):
// the pixels whose colour differs by more than `tolerance` levels and the largest difference.
// `matched` is false when the file cannot be read or has another size.
struct GoldenComparison {
  bool matched = false;
  int off = 0;
  int worst = 0;
};

// Two images of one size pixel by pixel: the pixels whose colour differs by more than `tolerance`
// levels and the largest difference. `matched` is false when their sizes differ.
inline GoldenComparison CompareImages(const Vyr::RgbaImage& image, const Vyr::RgbaImage& expected, int tolerance = 12) {
  GoldenComparison result;
  if (expected.width != image.width || expected.height != image.height) return result;
  result.matched = true;
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      const int d = ChannelDifference(image.Pixel(x, y), expected.Pixel(x, y));
      result.worst = std::max(result.worst, d);
      if (d > tolerance) ++result.off;
    }
  return result;
}

inline GoldenComparison CompareWithGolden(const Vyr::RgbaImage& image, const std::string& path, int tolerance = 12) {
  if (UpdatingGolden() && !WritePng(path, image)) return {};
  Vyr::RgbaImage expected;
  if (!ReadPng(path, expected)) return {};
  return CompareImages(image, expected, tolerance);
}

}  // namespace RenderTest
