#include "dungeon/objects/dungeon_movers.h"

#include <algorithm>

#include "dungeon/objects/mover_frame.h"
#include "engine/app/app_hooks.h"

namespace {
Vyr::RefObj* CreateFade() { return new EmwFadeMover; }
Vyr::RefObj* CreateDisappear() { return new EmwDisappearBounceScaleMover; }
Vyr::RefObj* CreateAppearBounce() { return new EmwAppearBounceMover; }
Vyr::RefObj* CreateAppearElastic() { return new EmwAppearElasticMover; }

}  // namespace

// Movers are made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwFadeMover, "EmwFadeMover", nullptr, &CreateFade, nullptr, nullptr,
                    VYR_BASE(EmwFadeMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwDisappearBounceScaleMover, "EmwDisappearBounceScaleMover", nullptr, &CreateDisappear, nullptr,
                    nullptr, VYR_BASE(EmwDisappearBounceScaleMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwAppearBounceMover, "EmwAppearBounceMover", nullptr, &CreateAppearBounce, nullptr, nullptr,
                    VYR_BASE(EmwAppearBounceMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwAppearElasticMover, "EmwAppearElasticMover", nullptr, &CreateAppearElastic, nullptr, nullptr,
                    VYR_BASE(EmwAppearElasticMover, Vyr::HierMover))

EmwFadeMover::EmwFadeMover(float duration_, float delay_, bool fadeIn_)
    : duration(duration_), delay(delay_), fadeIn(fadeIn_) {}

void EmwFadeMover::Update(float dt) {
  HierMover::Update(dt);
  elapsed += dt;
  if (elapsed >= delay + duration) dead = 1;
}

float EmwFadeMover::GetAlpha() const {
  const float t = duration > 0.0f ? std::clamp((elapsed - delay) / duration, 0.0f, 1.0f) : 1.0f;
  const float eased = Vyr::EaseInOutQuad(t);
  return fadeIn ? eased : 1.0f - eased;
}

EmwDisappearBounceScaleMover::EmwDisappearBounceScaleMover(float duration_) : duration(duration_) {}

void EmwDisappearBounceScaleMover::Update(float dt) {
  HierMover::Update(dt);
  elapsed += dt;
  if (elapsed >= duration) dead = 1;
}

// A zero duration ends at the first update instead of dividing by zero.
EmwAppearBounceMover::EmwAppearBounceMover(float height_, float duration)
    : height(height_), rate(duration > 0.0f ? 1.0f / duration : 1e6f) {}

void EmwAppearBounceMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }

EmwAppearElasticMover::EmwAppearElasticMover(float height_, float rate_) : height(height_), rate(rate_) {}

void EmwAppearElasticMover::Update(float dt) { EmwMoverFrame::StepProgress(*this, progress, rate, dt); }
