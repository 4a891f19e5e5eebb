/*
 * Slides a whole figure vertically by an eased share of its height. Update counts the remaining
 * share down and marks the mover dead at 0, while Apply only reads that share, so drawing twice in
 * a frame does not speed up the rise.
 */
#include "dungeon/objects/floor_appear_mover.h"

#include <algorithm>

#include "engine/anim/easing.h"
#include "engine/anim/hier_hierarchy_instance.h"

namespace {
Vyr::RefObj* CreateFloorAppear() { return new EmwFloorAppearMover; }
}  // namespace

// Made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwFloorAppearMover, "EmwFloorAppearMover", nullptr, &CreateFloorAppear, nullptr, nullptr,
                    VYR_BASE(EmwFloorAppearMover, Vyr::HierMover))

EmwFloorAppearMover::EmwFloorAppearMover(float height_, int32_t easing_) : height(height_), easing(easing_) {}

void EmwFloorAppearMover::Update(float dt) {
  HierMover::Update(dt);
  remaining = std::max(0.0f, remaining - dt * rate);
  if (remaining <= 0.0f) dead = 1;
}

void EmwFloorAppearMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  // Reversed, the same countdown feeds the easing from 0 up to 1, so the figure sinks instead of
  // rising.
  const float a = reverse ? 1.0f - remaining : remaining;
  const float drop = Vyr::Ease(easing, a) * height;
  for (Vyr::HierDrawRecord& record : records) record.y += drop;
}
