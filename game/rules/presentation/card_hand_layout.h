#pragma once
// The card hand's layout settings: eight values chosen by the card and text interface sizes. The
// hand settings take them as one block; the card widgets give them their meaning.
#include <array>
#include <cstdint>

struct DskCardHandLayout {
  // The eight values for the card interface size (`first`) and the text interface size (`second`).
  static DskCardHandLayout GetPreset(uint8_t first, uint8_t second);

  // The scale the card renderers draw at: the last value.
  float CardScale() const { return values[7]; }
  bool operator==(const DskCardHandLayout&) const = default;

  std::array<float, 8> values{};
};
