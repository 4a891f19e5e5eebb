#include "game/monsters/appear_scale_mover.h"

namespace {
Vyr::RefObj* CreateAppearScale() { return new EmwAppearScaleMover; }
}  // namespace

// Made in code; the default factory serves the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwAppearScaleMover, "EmwAppearScaleMover", nullptr, &CreateAppearScale, nullptr, nullptr,
                    VYR_BASE(EmwAppearScaleMover, Vyr::HierMover))

void EmwAppearScaleMover::Update(float dt) {
  if (progress >= 1.0f) return;
  HierMover::Update(dt);
  progress += dt * kRate;
  if (progress >= 1.0f) {
    progress = 1.0f;
    dead = 1;
  }
}
