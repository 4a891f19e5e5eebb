/*
 * Owns a block of 32-bit pixels and writes it out as a TGA. Colours are 0xAARRGGBB values stored
 * little-endian, which gives the B, G, R, A order that TGA uses too, so saving needs no
 * conversion.
 */
#include "engine/render/rgba_image.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "engine/storage/byte_order.h"
#include "engine/storage/file.h"

namespace Vyr {

RgbaImage::RgbaImage(uint32_t w, uint32_t h) {
  // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 and pass the check.
  uint64_t count = uint64_t(w) * h;
  if (count >= (uint64_t(1) << 30)) return;
  pixels = new (std::nothrow) uint8_t[size_t(count) * 4];
  // The sizes are set only once the memory exists, so a failed allocation leaves the image empty.
  if (pixels) width = w, height = h;
}

RgbaImage::~RgbaImage() { delete[] pixels; }

// The source is left empty, so its destructor does not free the pixels taken over here.
RgbaImage::RgbaImage(RgbaImage&& other) noexcept
    : pixels(std::exchange(other.pixels, nullptr)), width(std::exchange(other.width, 0)),
      height(std::exchange(other.height, 0)) {}

RgbaImage& RgbaImage::operator=(RgbaImage&& other) noexcept {
  if (this != &other) {
    delete[] pixels;
    pixels = std::exchange(other.pixels, nullptr);
    width = std::exchange(other.width, 0);
    height = std::exchange(other.height, 0);
  }
  return *this;
}

void RgbaImage::Fill(uint32_t color) {
  if (IsEmpty()) return;
  uint8_t bgra[4];
  StoreLE<uint32_t>(bgra, color);
  size_t count = size_t(width) * height;
  for (size_t i = 0; i < count; ++i) std::memcpy(pixels + i * 4, bgra, 4);
}

uint32_t RgbaImage::Pixel(uint32_t x, uint32_t y) const {
  if (IsEmpty() || x >= width || y >= height) return 0;
  const uint8_t* p = pixels + (size_t(y) * width + x) * 4;
  return LoadLE<uint32_t>(p);
}

bool RgbaImage::SaveTGA(File* file) const {
  if (IsEmpty() || !file) return false;
  uint8_t header[18] = {};
  // Type 2 is uncompressed true colour; bit 5 of byte 17 below puts the first row at the top.
  header[2] = 2;
  StoreLE<uint16_t>(header + 12, static_cast<uint16_t>(width));
  StoreLE<uint16_t>(header + 14, static_cast<uint16_t>(height));
  header[16] = 32;
  header[17] = 0x20;
  if (file->Write(header, sizeof header) != int(sizeof header)) return false;
  size_t bytes = size_t(width) * height * 4;
  size_t written = 0;
  // Written in slices that fit the file interface's int counts.
  while (written < bytes) {
    int chunk = int(std::min<size_t>(bytes - written, size_t(1) << 30));
    if (file->Write(pixels + written, chunk) != chunk) return false;
    written += size_t(chunk);
  }
  return true;
}

}  // namespace Vyr
