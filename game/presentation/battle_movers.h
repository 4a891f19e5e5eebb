#pragma once
// The battle's teleport mover: a figure vanishes or materialises with a squash and a flash. The
// figure that starts it plays the teleport sound.
#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

class DskTeleportMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(DskTeleportMover)
 public:
  DskTeleportMover(bool appear = false, float speed = 1.0f, Vyr::Point2D<float> position = {0.0f, 0.0f});
  // Advances the progress by speed x dt; the mover ends at 1.
  void Update(float dt) override;

  float progress = 0.0f;
  float speed;
  bool appear;
  bool saved = false;
  Vyr::Point2D<float> position;
};
