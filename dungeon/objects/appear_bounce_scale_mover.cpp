#include "dungeon/objects/appear_bounce_scale_mover.h"

#include <algorithm>

#include "engine/anim/easing.h"

namespace {
Vyr::RefObj* CreateAppear() { return new EmwAppearBounceScaleMover; }
}  // namespace

// Made in code; the default factory serves the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwAppearBounceScaleMover, "EmwAppearBounceScaleMover", nullptr, &CreateAppear, nullptr, nullptr,
                    VYR_BASE(EmwAppearBounceScaleMover, Vyr::HierMover))

EmwAppearBounceScaleMover::EmwAppearBounceScaleMover(float duration) : rate(EmwMoverFrame::RateOf(duration)) {}

void EmwAppearBounceScaleMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

void EmwAppearBounceScaleMover::Apply(float, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) {
  const float e = Vyr::EaseBounce(progress);
  for (Vyr::HierDrawRecord& record : records) {
    if (EmwMoverFrame::IsShadowPart(record, instance)) {
      EmwMoverFrame::ScaleAlpha(record, e);
      EmwMoverFrame::ScaleBoth(record, e);
    } else {
      // Replaces the scale: whatever scaled the figure before is overruled while it grows.
      record.scale_x = e * 0.5f + 0.5f;
      record.scale_y = e;
      EmwMoverFrame::ScaleAlpha(record, std::min(2.0f * progress, 1.0f));
    }
  }
}
