/*
 * Update moves progress through a delay below 0 and then from 0 to 1, and Apply turns it into an
 * offset and an alpha for every record.
 */
#include "dungeon/objects/directional_fade_mover.h"

#include <algorithm>
#include <numbers>

#include "engine/anim/hier_hierarchy_instance.h"

using EmwMoverFrame::ScaleAlpha;

namespace {
Vyr::RefObj* CreateDirectionalFade() { return new EmwDirectionalFadeMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwDirectionalFadeMover, "EmwDirectionalFadeMover", nullptr, &CreateDirectionalFade, nullptr,
                    nullptr, VYR_BASE(EmwDirectionalFadeMover, Vyr::HierMover))

EmwDirectionalFadeMover::EmwDirectionalFadeMover(Vyr::Point2D<float> delta_, float speed_, bool reverse_)
    : delta(delta_), speed(speed_), reverse(reverse_ ? 1 : 0) {}

void EmwDirectionalFadeMover::Update(float dt) {
  if (paused) return;
  // The delay counts in plain seconds and stops at exactly 0. Death comes one update after
  // progress reaches 1, so the end pose can still be applied.
  if (progress < 0.0f)
    progress = std::min(progress + dt, 0.0f);
  else if (progress < 1.0f)
    progress = std::min(progress + dt * speed, 1.0f);
  else if (!hold)
    dead = 1;
}

void EmwDirectionalFadeMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  if (progress < 0.0f) return;
  const float a = reverse ? 1.0f - progress : progress;
  for (Vyr::HierDrawRecord& record : records) {
    // At a = 0.5 a delta of 100 gives 25 and half the alpha.
    record.x += a * a * delta.x;
    record.y += a * a * delta.y;
    ScaleAlpha(record, 1.0f - a);
  }
}
