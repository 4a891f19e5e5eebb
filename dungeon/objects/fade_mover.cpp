#include "dungeon/objects/fade_mover.h"

#include <numbers>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/app/app_hooks.h"

using EmwMoverFrame::ScaleAlpha;

namespace {
Vyr::RefObj* CreateFade() { return new EmwFadeMover; }
}  // namespace

// Movers are made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwFadeMover, "EmwFadeMover", nullptr, &CreateFade, nullptr, nullptr,
                    VYR_BASE(EmwFadeMover, Vyr::HierMover))

EmwFadeMover::EmwFadeMover(float duration_, float delay, bool fadeIn_)
    : duration(duration_), elapsed(-delay), fadeIn(fadeIn_ ? 1 : 0) {}

void EmwFadeMover::Update(float dt) {
  // The elapsed clock never ends a run of no length that starts at its end: such a fade would keep
  // the figure hidden for good.
  if (duration <= 0.0f && elapsed >= duration) {
    dead = 1;
    return;
  }
  EmwMoverFrame::StepElapsed(*this, elapsed, duration, dt);
}

void EmwFadeMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance*) {
  if (elapsed < 0.0f) {
    for (Vyr::HierDrawRecord& record : records) ScaleAlpha(record, 0.0f);
    return;
  }
  const float c = duration > 0.0f ? Vyr::EaseInOutQuad(elapsed / duration) : 1.0f;
  for (Vyr::HierDrawRecord& record : records) ScaleAlpha(record, fadeIn ? c : 1.0f - c);
}
