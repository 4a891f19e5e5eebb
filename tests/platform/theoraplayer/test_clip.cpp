/*
 * Turns a ClipShape into the bytes of an encoded clip. A shape without a colour function gets one
 * flat colour per frame, so a test can recognise a frame number from its pixels.
 */
#include "tests/platform/theoraplayer/test_clip.h"

#include <stdexcept>

namespace VyrTest {

uint32_t FrameColour(int frame) {
  static const uint32_t kColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                      0xFF000000, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
  // The table repeats after eight frames, so frame 8 looks like frame 0; the frame number must not
  // be negative.
  return kColours[frame % 8];
}

std::vector<uint8_t> EncodeClip(const ClipShape& shape) {
  ClipShape filled = shape;
  // Set on the copy, because the caller's shape is const.
  if (!filled.colour) filled.colour = [](int frame, int, int) { return FrameColour(frame); };
  std::vector<uint8_t> clip = Vyr::Tools::EncodeTheoraClip(filled);
  if (clip.empty()) throw std::runtime_error("theora encoder refused the clip settings");
  return clip;
}

}  // namespace VyrTest
