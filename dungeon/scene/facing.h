#pragma once
// The one rule that turns a vector on the board into the direction (of 16) a figure faces
// (`DskDungeonHelpers::DirectionOfVector`). Every figure turns by it: the smoothed
// figures of the view, the heroes' start facing and melee swing, the monsters' placement, turns,
// walks, jumps and lunges, the scripts' "DeltaToDir" and the companion figures of the screens.
//
// The angle is the one atan2(dx, dy) gives, the x offset first: 0 straight down the board (+y),
// growing towards +x. Direction 10 faces down the board (+y) and the index grows clockwise on screen:
// 6 faces +x, 2 faces up the board (-y), 14 faces -x; the diagonals lie between (8 down and right,
// 4 up and right, 0 up and left, 12 down and left). Mirroring about the vertical axis keeps 2 and 10.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace EmwView {

// The angle of a vector in the facing rule's measure: atan2(dx, dy).
inline float FacingAngleOf(float dx, float dy) { return std::atan2(dx, dy); }

// The figure direction that faces an angle in that measure: a = pi/16 - angle wrapped into
// [0, 2 pi); direction = trunc(a / 2 pi x 16 + 10) mod 16.
inline uint8_t DirectionOfAngle(float angle) {
  constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
  float a = std::fmod(std::numbers::pi_v<float> / 16.0f - angle, kTwoPi);
  if (a < 0) a += kTwoPi;
  return static_cast<uint8_t>(static_cast<int32_t>(a / kTwoPi * 16.0f + 10.0f) % 16);
}

// The figure direction that faces a vector (dx, dy) in board units; (0, 0) gives 10.
inline uint8_t DirectionOfVector(float dx, float dy) { return DirectionOfAngle(FacingAngleOf(dx, dy)); }

}  // namespace EmwView
