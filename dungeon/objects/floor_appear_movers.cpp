/*
 * Registers both rise movers, the plain one and the leaping one, and runs the countdown they
 * share. The jump class inherits Update, so rate and the end of the rise work the same for both.
 */
#include "dungeon/objects/floor_appear_movers.h"

#include <algorithm>

namespace {
Vyr::RefObj* CreateFloorAppear() { return new EmwFloorAppearMover; }
Vyr::RefObj* CreateFloorAppearJump() { return new EmwFloorAppearMoverJump; }
}  // namespace

// Made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwFloorAppearMover, "EmwFloorAppearMover", nullptr, &CreateFloorAppear, nullptr, nullptr,
                    VYR_BASE(EmwFloorAppearMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwFloorAppearMoverJump, "EmwFloorAppearMoverJump", nullptr, &CreateFloorAppearJump, nullptr,
                    nullptr, VYR_BASE(EmwFloorAppearMoverJump, EmwFloorAppearMover))

EmwFloorAppearMover::EmwFloorAppearMover(float height_, int32_t easing_) : height(height_), easing(easing_) {}

void EmwFloorAppearMover::Update(float dt) {
  HierMover::Update(dt);
  // Clamping keeps a long frame from pushing the share below 0: 0.1 left at rate 1 with dt 0.5
  // ends at exactly 0, and the mover dies in that same call.
  remaining = std::max(0.0f, remaining - dt * rate);
  if (remaining <= 0.0f) dead = 1;
}
