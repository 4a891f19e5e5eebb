#include "dungeon/objects/dungeon_movers.h"

#include <algorithm>

#include "engine/app/app_hooks.h"

namespace {
Vyr::RefObj* CreateFade() { return new EmwFadeMover; }
Vyr::RefObj* CreateHit() { return new EmwHitMover; }
Vyr::RefObj* CreateAction() { return new EmwActionMover; }
Vyr::RefObj* CreateDisappear() { return new EmwDisappearBounceScaleMover; }
Vyr::RefObj* CreateAppearBounce() { return new EmwAppearBounceMover; }
Vyr::RefObj* CreateAppearElastic() { return new EmwAppearElasticMover; }
Vyr::RefObj* CreateFallDown() { return new EmwFallDownMover; }
Vyr::RefObj* CreateAccel() { return new EmwAccelMover; }

// The progress clock: with the base's kill step, progress runs to 1 at `rate` per second and the
// mover ends there.
void AdvanceProgress(Vyr::HierMover& mover, float& progress, float rate, float dt) {
  if (progress >= 1.0f) return;
  mover.Vyr::HierMover::Update(dt);
  progress += dt * rate;
  if (progress >= 1.0f) {
    progress = 1.0f;
    mover.dead = 1;
  }
}

// The elapsed clock: from minus the delay up to `end` seconds, where the mover ends.
void AdvanceElapsed(Vyr::HierMover& mover, float& elapsed, float end, float dt) {
  if (elapsed >= end) return;
  mover.Vyr::HierMover::Update(dt);
  elapsed += dt;
  if (elapsed >= end) {
    elapsed = end;
    mover.dead = 1;
  }
}
}  // namespace

// Movers are made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwFadeMover, "EmwFadeMover", nullptr, &CreateFade, nullptr, nullptr,
                    VYR_BASE(EmwFadeMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwHitMover, "EmwHitMover", nullptr, &CreateHit, nullptr, nullptr,
                    VYR_BASE(EmwHitMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwActionMover, "EmwActionMover", nullptr, &CreateAction, nullptr, nullptr,
                    VYR_BASE(EmwActionMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwDisappearBounceScaleMover, "EmwDisappearBounceScaleMover", nullptr, &CreateDisappear, nullptr,
                    nullptr, VYR_BASE(EmwDisappearBounceScaleMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwAppearBounceMover, "EmwAppearBounceMover", nullptr, &CreateAppearBounce, nullptr, nullptr,
                    VYR_BASE(EmwAppearBounceMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwAppearElasticMover, "EmwAppearElasticMover", nullptr, &CreateAppearElastic, nullptr, nullptr,
                    VYR_BASE(EmwAppearElasticMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwFallDownMover, "EmwFallDownMover", nullptr, &CreateFallDown, nullptr, nullptr,
                    VYR_BASE(EmwFallDownMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwAccelMover, "EmwAccelMover", nullptr, &CreateAccel, nullptr, nullptr,
                    VYR_BASE(EmwAccelMover, Vyr::HierMover))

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

EmwHitMover::EmwHitMover(float strength_, float rate_, Vyr::Color color_)
    : strength(strength_), rate(rate_), color(color_) {}

void EmwHitMover::Update(float dt) {
  HierMover::Update(dt);
  time += dt;
  weight -= rate * dt;
  if (weight <= 0.0f) {
    weight = 0.0f;
    dead = 1;
  }
}

EmwActionMover::EmwActionMover(float dx_, float dy_, float speed_, uint8_t numActions_)
    : dx(dx_), dy(dy_), speed(speed_), numActions(numActions_) {}

void EmwActionMover::Update(float dt) {
  HierMover::Update(dt);
  progress += dt * speed;
  if (progress >= static_cast<float>(std::max<uint8_t>(numActions, 1))) dead = 1;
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

void EmwAppearBounceMover::Update(float dt) { AdvanceProgress(*this, progress, rate, dt); }

EmwAppearElasticMover::EmwAppearElasticMover(float height_, float rate_) : height(height_), rate(rate_) {}

void EmwAppearElasticMover::Update(float dt) { AdvanceProgress(*this, progress, rate, dt); }

EmwFallDownMover::EmwFallDownMover(float height_, float duration_, bool keelRight, float delay)
    : duration(duration_), elapsed(-delay), height(height_), side(keelRight ? 1 : -1) {}

void EmwFallDownMover::Update(float dt) { AdvanceElapsed(*this, elapsed, duration, dt); }

EmwAccelMover::EmwAccelMover(float duration_, float delay, float accelX, float accelY)
    : duration(duration_), elapsed(-delay), accel(accelX, accelY) {}

void EmwAccelMover::Update(float dt) { AdvanceElapsed(*this, elapsed, duration, dt); }

Vyr::Point2D<float> EmwAccelMover::GetOffset() const {
  if (elapsed < 0.0f) return {0.0f, 0.0f};
  const float squared = elapsed * elapsed;
  return {accel.x * squared, accel.y * squared};
}
