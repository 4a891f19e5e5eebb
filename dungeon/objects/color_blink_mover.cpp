#include "dungeon/objects/color_blink_mover.h"

#include <cmath>
#include <numbers>

using EmwMoverFrame::IsShadowPart;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

Vyr::RefObj* CreateColorBlink() { return new EmwColorBlinkMover; }
}  // namespace

// Made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwColorBlinkMover, "EmwColorBlinkMover", nullptr, &CreateColorBlink, nullptr, nullptr,
                    VYR_BASE(EmwColorBlinkMover, Vyr::HierMover))

// No kill step: only a kill at once ends it.
void EmwColorBlinkMover::Update(float dt) { phase += dt * rate; }

void EmwColorBlinkMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float d = (std::cos(phase * kPi - kPi) + 1.0f) / 2.0f;
  for (Vyr::HierDrawRecord& record : records)
    if (!IsShadowPart(record, instance)) EmwMoverFrame::TintToward(record.color, color, d);
}
