#pragma once
// Conversions between the colour formats of this layer and 32-bit B, G, R, A bytes.
#include <cstdint>

#include "platform/d3d9/d3d9.h"

namespace d3d9 {

// Whether the format is one the conversions below know.
bool IsConvertibleFormat(D3DFORMAT format);
// `count` pixels of `format` to B, G, R, A bytes (X8R8G8B8, R5G6B5 and L8 read as opaque).
void PixelsToBgra(D3DFORMAT format, const uint8_t* source, uint8_t* bgra, uint32_t count);
// `count` B, G, R, A pixels into `format` (L8 takes the luminance).
void PixelsFromBgra(D3DFORMAT format, const uint8_t* bgra, uint8_t* dest, uint32_t count);

}  // namespace d3d9
