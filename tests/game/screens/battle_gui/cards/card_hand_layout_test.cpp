// The card hand's layout presets: the text interface size chooses the first two values, the card
// interface size the other six, each falling back to its size-0 values for any other byte.
#include "game/rules/presentation/card_hand_layout.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(CardHandLayoutTest, EachSizeChoosesItsOwnValuesAndUnknownSizesFallBackToTheSmallest) {
  using Two = std::array<float, 2>;
  using Six = std::array<float, 6>;
  struct Second {
    uint8_t size;
    Two values;
  };
  struct First {
    uint8_t size;
    Six values;
  };
  const Second seconds[] = {{0, {1.0f, 1.0f}}, {1, {1.25f, 1.5f}}, {2, {1.5f, 2.0f}}, {3, {1.0f, 1.0f}},
                            {255, {1.0f, 1.0f}}};
  const First firsts[] = {{0, {160, 1.05f, 354, 1.25f, 0.6f, 1.33f}},
                          {1, {190, 1.05f, 404, 1.4f, 0.75f, 1.33f}},
                          {2, {190, 1.25f, 432, 1.55f, 0.9f, 1.5f}},
                          {7, {160, 1.05f, 354, 1.25f, 0.6f, 1.33f}}};
  for (const First& first : firsts)
    for (const Second& second : seconds) {
      const DskCardHandLayout layout = DskCardHandLayout::GetPreset(first.size, second.size);
      const std::array<float, 8> expected{second.values[0], second.values[1], first.values[0], first.values[1],
                                          first.values[2],  first.values[3],  first.values[4], first.values[5]};
      EXPECT_EQ(layout.values, expected) << "sizes " << int(first.size) << ", " << int(second.size);
      EXPECT_EQ(layout.CardScale(), first.values[5]);
    }
}

}  // namespace
