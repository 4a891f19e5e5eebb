#include "dungeon/objects/action_movers.h"

#include <algorithm>

namespace {
Vyr::RefObj* CreateHit() { return new EmwHitMover; }
Vyr::RefObj* CreateAction() { return new EmwActionMover; }
}  // namespace

// Made in code; the default factories serve the loader of saved instances.
VYR_IMPLEMENT_CLASS(EmwHitMover, "EmwHitMover", nullptr, &CreateHit, nullptr, nullptr,
                    VYR_BASE(EmwHitMover, Vyr::HierMover))
VYR_IMPLEMENT_CLASS(EmwActionMover, "EmwActionMover", nullptr, &CreateAction, nullptr, nullptr,
                    VYR_BASE(EmwActionMover, Vyr::HierMover))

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
