#include "dungeon/objects/appear_bounce_mover.h"

namespace {
Vyr::RefObj* CreateAppear() { return new EmwAppearBounceScaleMover; }
}  // namespace

// Made in code; the default factory serves the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwAppearBounceScaleMover, "EmwAppearBounceScaleMover", nullptr, &CreateAppear, nullptr, nullptr,
                    VYR_BASE(EmwAppearBounceScaleMover, Vyr::HierMover))

EmwAppearBounceScaleMover::EmwAppearBounceScaleMover(float duration_) : duration(duration_) {}

void EmwAppearBounceScaleMover::Update(float dt) {
  HierMover::Update(dt);
  elapsed += dt;
  if (elapsed >= duration) dead = 1;
}
