/*
 * Drives a teleport as a progress value that grows with time until it reaches 1, when the mover
 * marks itself dead.
 */
#include "game/presentation/battle_movers.h"

namespace {
Vyr::RefObj* CreateTeleport() { return new DskTeleportMover; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskTeleportMover, "DskTeleportMover", nullptr, &CreateTeleport, nullptr, nullptr,
                    VYR_BASE(DskTeleportMover, Vyr::HierMover))

DskTeleportMover::DskTeleportMover(bool appear_, float speed_, Vyr::Point2D<float> position_)
    : speed(speed_), appear(appear_), position(position_) {}

void DskTeleportMover::Update(float dt) {
  HierMover::Update(dt);
  // The speed is progress per second: at speed 2 and dt 0.1 each update adds 0.2.
  progress += speed * dt;
  if (progress >= 1.0f) {
    progress = 1.0f;
    dead = 1;
  }
}
