#pragma once
// The eight compass directions on the board and the direction (of 16) a figure turned along each
// faces by the figures' one facing rule (`DskDungeonHelpers::DirectionOfVector`): 10 faces
// down the board (+y) and the index grows clockwise on screen. Shared by the test of the rule and
// the tests of every figure that turns by it.
#include <cstdint>
#include <string_view>

namespace FacingTest {

struct Compass {
  const char* name;
  float dx, dy;  // a unit step along the direction, +y down the board
  uint8_t direction;
};

inline constexpr Compass kCompass[] = {
    {"south (down the board)", 0, 1, 10}, {"south-east", 1, 1, 8},   {"east", 1, 0, 6},
    {"north-east", 1, -1, 4},             {"north (up the board)", 0, -1, 2}, {"north-west", -1, -1, 0},
    {"west", -1, 0, 14},                  {"south-west", -1, 1, 12},
};

// The table's direction for the compass direction of that name (its first word: "east",
// "south-west"); 255 for none.
constexpr uint8_t DirectionOf(std::string_view name) {
  for (const Compass& c : kCompass) {
    const std::string_view row(c.name);
    if (row.substr(0, row.find(' ')) == name) return c.direction;
  }
  return 255;
}

// The direction opposite `direction` (half a turn of the 16).
constexpr uint8_t Opposite(uint8_t direction) { return static_cast<uint8_t>((direction + 8) % 16); }

}  // namespace FacingTest
