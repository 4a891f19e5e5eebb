#pragma once
// An in-memory 32-bit image that can be saved as a TGA.
#include <cstdint>

namespace Vyr {

class File;

// A 32-bit image: B, G, R, A bytes per pixel, rows tightly packed, top row first.
class RgbaImage {
 public:
  RgbaImage() = default;
  // Allocates width × height pixels, not cleared; a size of 2^30 pixels or more is refused and
  // leaves the image empty.
  RgbaImage(uint32_t width, uint32_t height);
  ~RgbaImage();
  RgbaImage(const RgbaImage&) = delete;
  RgbaImage& operator=(const RgbaImage&) = delete;
  RgbaImage(RgbaImage&& other) noexcept;
  RgbaImage& operator=(RgbaImage&& other) noexcept;

  bool IsEmpty() const { return !pixels || width == 0 || height == 0; }
  void Fill(uint32_t color);
  // Writes an uncompressed 32-bit TGA with a top-left origin; false for an empty image.
  bool SaveTGA(File* file) const;
  uint32_t Pixel(uint32_t x, uint32_t y) const;

  uint8_t* pixels = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
};

}  // namespace Vyr
