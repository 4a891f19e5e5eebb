/*
 * Checks the arithmetic on packed 32-bit colours, where results drop their fraction and are held
 * between 0 and 255. A table pairs each computed colour with the expected ARGB word, and one loop
 * compares them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/geometry.h"

namespace {

using Vyr::Color;

TEST(ColorTest, OperationsWorkChannelByChannelAndStayWithinEightBits) {
  // The four channels differ, so mixing them up shows. Scale takes its factors as red, green,
  // blue, alpha: 2, 0.5, 1 and 0.25 turn 64, 32, 16 and 128 into 128, 16, 16 and 32, which is
  // 0x20801010.
  const Color grey(0x80402010u);
  struct Case {
    const char* what;
    Color got;
    uint32_t want;
  } cases[] = {
      {"modulate by white loses a little", Color::Modulate(grey, Color(0xFFFFFFFFu)), 0x7F3F1F0Fu},
      {"lerp at 0 is the start", Color::Lerp(grey, Color(0xFFFFFFFFu), 0.0f), 0x80402010u},
      {"lerp at 1 is the end", Color::Lerp(grey, Color(0xFFFFFFFFu), 1.0f), 0xFFFFFFFFu},
      {"lerp halfway truncates", Color::Lerp(Color(0xFF000000u), Color(0x00FF0301u), 0.5f), 0x7F7F0100u},
      {"lerp past the end is held", Color::Lerp(Color(0u), Color(0xFFFFFFFFu), 2.0f), 0xFFFFFFFFu},
      {"lerp before the start is held", Color::Lerp(Color(0u), Color(0xFFFFFFFFu), -1.0f), 0u},
      {"lerp of not a number is 0", Color::Lerp(grey, grey, std::numeric_limits<float>::quiet_NaN()), 0u},
      {"scale alpha keeps the colour", Color::ScaleAlpha(Color(0xFF102030u), 0.5f), 0x7F102030u},
      {"scale each channel", Color::Scale(grey, 2.0f, 0.5f, 1.0f, 0.25f), 0x20801010u},
      {"scale is held at 255", Color::Scale(grey, 10.0f, 10.0f, 10.0f, 10.0f), 0xFFFFFFA0u},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got.argb, c.want) << c.what;
}

}  // namespace
