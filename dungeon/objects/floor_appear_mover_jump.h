#pragma once
// The rise as a leap: up past the floor, a hover with flapping wings, then the landing. It shares
// its base's pool slots and adds no field.
#include <cstdint>

#include "dungeon/objects/floor_appear_mover.h"
#include "dungeon/objects/mover_frame.h"

class EmwFloorAppearMoverJump : public EmwFloorAppearMover {
  VYR_DECLARE_CLASS(EmwFloorAppearMoverJump)
 public:
  enum class Wings : uint8_t { Unset, Open, Closed };

  explicit EmwFloorAppearMoverJump(float height = 200.0f, int32_t easing = 10) : EmwFloorAppearMover(height, easing) {}
  // Leap (a below 0.5), hover with the wings beating (below 0.9), landing; body parts move by the
  // lift, shadow parts shrink as the figure rises above them.
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  // The vertical offset at progress a (0 at the start of the leap, 1 landed).
  float Lift(float a) const;

  // One wing state for every jumping figure: a figure's wings are switched only when its beat
  // differs from the state the last switch of any of them set.
  static Wings& SharedWings();
};
