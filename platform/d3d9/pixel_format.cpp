/*
 * Converts runs of pixels between the supported Direct3D formats and four-byte B, G, R, A, which
 * serves as the common form in between. Each conversion is a switch over the format with one loop
 * per layout, walking both pointers forward pixel by pixel. Sixteen-bit pixels are put together
 * from single bytes, low byte first, so the buffers need no alignment. BytesPerPixel decides which
 * formats count as supported.
 */
#include "platform/d3d9/pixel_format.h"

#include <cmath>
#include <cstring>

namespace d3d9 {

// Zero means an unknown format, and IsConvertibleFormat relies on that. A format added here also
// needs a case in both conversions below.
UINT BytesPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      return 4;
    case D3DFMT_R8G8B8:
      return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_A4R4G4B4:
      return 2;
    case D3DFMT_L8:
      return 1;
    default:
      return 0;
  }
}

bool IsConvertibleFormat(D3DFORMAT format) { return BytesPerPixel(format) != 0; }

namespace {
// Masks its input, so callers can pass the whole pixel shifted down without clearing the higher
// channels.
uint8_t Expand4(uint32_t v) { return static_cast<uint8_t>((v & 0xF) << 4); }
}  // namespace

// The destination needs count * 4 bytes and must not overlap the source. An unknown format fills
// it with transparent black.
void PixelsToBgra(D3DFORMAT format, const uint8_t* s, uint8_t* d, uint32_t count) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
      std::memcpy(d, s, size_t(count) * 4);
      break;
    case D3DFMT_X8R8G8B8:
      for (uint32_t i = 0; i < count; ++i, s += 4, d += 4) {
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
      }
      break;
    case D3DFMT_R8G8B8:
      for (uint32_t i = 0; i < count; ++i, s += 3, d += 4) {
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
      }
      break;
    case D3DFMT_R5G6B5:
      for (uint32_t i = 0; i < count; ++i, s += 2, d += 4) {
        uint32_t v = uint32_t(s[0]) | (uint32_t(s[1]) << 8);
        uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
        // The top bits are repeated in the freed low bits so that full intensity stays full: 31
        // becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132. Shifting 132 right by 3 gives 16
        // again, so a round trip is exact.
        d[0] = uint8_t((b << 3) | (b >> 2));
        d[1] = uint8_t((g << 2) | (g >> 4));
        d[2] = uint8_t((r << 3) | (r >> 2));
        d[3] = 255;
      }
      break;
    case D3DFMT_A4R4G4B4:
      // Each 4-bit channel lands in the upper half of its byte.
      for (uint32_t i = 0; i < count; ++i, s += 2, d += 4) {
        uint32_t v = uint32_t(s[0]) | (uint32_t(s[1]) << 8);
        d[0] = Expand4(v), d[1] = Expand4(v >> 4), d[2] = Expand4(v >> 8), d[3] = Expand4(v >> 12);
      }
      break;
    case D3DFMT_L8:
      for (uint32_t i = 0; i < count; ++i, ++s, d += 4) d[0] = d[1] = d[2] = *s, d[3] = 255;
      break;
    default:
      std::memset(d, 0, size_t(count) * 4);
      break;
  }
}

// Precision is cut, not rounded, when channels shrink. An unknown format leaves the destination
// untouched, unlike the other direction.
void PixelsFromBgra(D3DFORMAT format, const uint8_t* s, uint8_t* d, uint32_t count) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
      std::memcpy(d, s, size_t(count) * 4);
      break;
    case D3DFMT_R8G8B8:
      for (uint32_t i = 0; i < count; ++i, s += 4, d += 3) d[0] = s[0], d[1] = s[1], d[2] = s[2];
      break;
    case D3DFMT_R5G6B5:
      for (uint32_t i = 0; i < count; ++i, s += 4, d += 2) {
        uint32_t v = (uint32_t(s[2] >> 3) << 11) | (uint32_t(s[1] >> 2) << 5) | uint32_t(s[0] >> 3);
        d[0] = uint8_t(v), d[1] = uint8_t(v >> 8);
      }
      break;
    case D3DFMT_A4R4G4B4:
      for (uint32_t i = 0; i < count; ++i, s += 4, d += 2) {
        uint32_t v = (uint32_t(s[3] >> 4) << 12) | (uint32_t(s[2] >> 4) << 8) | (uint32_t(s[1] >> 4) << 4) |
                     uint32_t(s[0] >> 4);
        d[0] = uint8_t(v), d[1] = uint8_t(v >> 8);
      }
      break;
    case D3DFMT_L8:
      for (uint32_t i = 0; i < count; ++i, s += 4, ++d) {
        // The bytes are B, G, R, so s[2] is red. The weights add up to 1, which keeps the result
        // within 0 to 255: pure red gives 54 and white gives 255.
        float l = 0.2126f * s[2] + 0.7152f * s[1] + 0.0722f * s[0];
        *d = static_cast<uint8_t>(std::lround(l));
      }
      break;
    default:
      break;
  }
}

}  // namespace d3d9
