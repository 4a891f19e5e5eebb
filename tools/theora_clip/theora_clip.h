#pragma once
// Encodes short Ogg Theora clips in memory from a colour per pixel and frame.
#include <cstdint>
#include <functional>
#include <vector>

namespace Vyr::Tools {

struct ClipShape {
  int width = 32;
  int height = 16;
  int fpsNumerator = 4;
  int fpsDenominator = 1;
  int frames = 4;
  // The colour of a pixel of a frame as 0xAARRGGBB; alpha is ignored.
  std::function<uint32_t(int frame, int x, int y)> colour;
};

// The clip as 4:2:0 Theora in Ogg; empty when the encoder refuses the shape or no colour is given.
// The same shape gives the same bytes.
std::vector<uint8_t> EncodeTheoraClip(const ClipShape& shape);

}  // namespace Vyr::Tools
