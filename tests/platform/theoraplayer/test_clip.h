#pragma once
// Encodes small Ogg Theora clips in memory for the video tests.
#include <cstdint>
#include <functional>
#include <vector>

namespace VyrTest {

struct ClipShape {
  int width = 32;
  int height = 16;
  int fpsNumerator = 4;
  int fpsDenominator = 1;
  int frames = 4;
  // The colour of a pixel of a frame as 0xAARRGGBB; alpha is ignored.
  std::function<uint32_t(int frame, int x, int y)> colour;
};

std::vector<uint8_t> EncodeClip(const ClipShape& shape);

// A clear colour for each frame number, far apart from the others.
uint32_t FrameColour(int frame);

}  // namespace VyrTest
