#pragma once
// The movers of a figure rising out of the floor; the floor-appear renderer starts them and clips
// the figure at the floor line.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

// Pushes the figure up from `height` below the floor; the remaining part runs from 1 to 0 at `rate`
// per second and the mover ends at 0.
class EmwFloorAppearMover : public Vyr::HierMover, public EmwMoverPool<EmwFloorAppearMover, 8> {
  VYR_DECLARE_CLASS(EmwFloorAppearMover)
 public:
  using EmwMoverPool<EmwFloorAppearMover, 8>::operator new;
  using EmwMoverPool<EmwFloorAppearMover, 8>::operator delete;

  explicit EmwFloorAppearMover(float height = 100.0f, int32_t easing = 10);
  void Update(float dt) override;
  // Every record lies eased(remaining) x height lower: the whole figure starts below the floor.
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  void SetRate(float r) { rate = r; }
  void SetReverse(bool on) { reverse = on ? 1 : 0; }

  float rate = 1.0f;
  float height;
  float remaining = 1.0f;
  int32_t easing;
  uint8_t reverse = 0;
};

// The rise as a leap: up past the floor, a hover with flapping wings, then the landing. It shares
// its base's pool slots and adds no field.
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
