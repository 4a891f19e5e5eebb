#pragma once
// Encodes small Ogg Theora clips in memory for the video tests.
#include <cstdint>
#include <vector>

#include "tools/theora_clip/theora_clip.h"

namespace VyrTest {

using ClipShape = Vyr::Tools::ClipShape;

// Frames without a colour of their own take FrameColour; throws when the encoder refuses the shape.
std::vector<uint8_t> EncodeClip(const ClipShape& shape);

// A clear colour for each frame number, far apart from the others.
uint32_t FrameColour(int frame);

}  // namespace VyrTest
