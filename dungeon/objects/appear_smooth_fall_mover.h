#pragma once
// Falls smoothly from `fallHeight` above over `fallDuration`, then makes one small bounce of
// `bounceHeight` over `bounceDuration`.
#include <cstdint>

#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwAppearSmoothFallMover : public Vyr::HierMover, public EmwMoverPool<EmwAppearSmoothFallMover, 4> {
  VYR_DECLARE_CLASS(EmwAppearSmoothFallMover)
 public:
  explicit EmwAppearSmoothFallMover(float fallHeight = 100.0f, float fallDuration = 0.8f, float bounceHeight = 30.0f,
                                    float bounceDuration = 0.2f, int32_t easing = 1);
  // The monster scripts' smooth fall: always from 600 units on easing 10; `height` is not used.
  static EmwAppearSmoothFallMover* CreateScripted(float height, float fallDuration, float bounceHeight,
                                                  float bounceDuration);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  // How far the body is above its rest position now.
  float Lift() const;

  float elapsed = 0.0f;
  float fallHeight;
  float fallDuration;
  float bounceHeight;
  float bounceDuration;
  int32_t easing;
};
