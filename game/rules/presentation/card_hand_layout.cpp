/*
 * Fills the eight values with two independent switches: `second` sets the first two and `first`
 * the other six. Sizes other than 1 and 2 take the default rows. GetPreset(2, 1) starts with 1.25
 * and 1.5 and has a CardScale of 1.5.
 */
#include "game/rules/presentation/card_hand_layout.h"

DskCardHandLayout DskCardHandLayout::GetPreset(uint8_t first, uint8_t second) {
  DskCardHandLayout layout;
  std::array<float, 8>& v = layout.values;
  switch (second) {
    case 1: v[0] = 1.25f, v[1] = 1.5f; break;
    case 2: v[0] = 1.5f, v[1] = 2.0f; break;
    default: v[0] = 1.0f, v[1] = 1.0f; break;
  }
  switch (first) {
    case 1: v[2] = 190, v[3] = 1.05f, v[4] = 404, v[5] = 1.4f, v[6] = 0.75f, v[7] = 1.33f; break;
    case 2: v[2] = 190, v[3] = 1.25f, v[4] = 432, v[5] = 1.55f, v[6] = 0.9f, v[7] = 1.5f; break;
    default: v[2] = 160, v[3] = 1.05f, v[4] = 354, v[5] = 1.25f, v[6] = 0.6f, v[7] = 1.33f; break;
  }
  return layout;
}
