#include "dungeon/objects/dungeon_movers.h"

#include <algorithm>

#include "engine/app/app_hooks.h"

namespace {
Vyr::RefObj* CreateFade() { return new EmwFadeMover; }
Vyr::RefObj* CreateHit() { return new EmwHitMover; }
Vyr::RefObj* CreateAction() { return new EmwActionMover; }
Vyr::RefObj* CreateDisappear() { return new EmwDisappearBounceScaleMover; }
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
