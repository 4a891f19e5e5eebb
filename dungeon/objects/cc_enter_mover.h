#pragma once
// Walks the figure into the scene from `offset` away, brightening it from black, or out of it along
// `offset`, with a walking bob; plays the footsteps once when made. At the end the target instance,
// if one is set, turns to `direction`. Only Kill (0) ends it early.
#include <cstdint>

#include "engine/anim/hier_mover.h"
#include "engine/core/geometry.h"

class EmwCCEnterMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwCCEnterMover)
 public:
  static constexpr float kSpeed = 1.2f;

  EmwCCEnterMover();
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  // The target must outlive the mover; usually it is the instance the mover is attached to.
  void SetTarget(Vyr::HierHierarchyInstance* target_, uint8_t direction_) {
    target = target_;
    direction = direction_;
  }
  void SetOffset(Vyr::Point2D<float> offset_) { offset = offset_; }
  void SetEntering(bool on) { entering = on ? 1 : 0; }

  float progress = 0.0f;
  Vyr::Point2D<float> offset{0.0f, 0.0f};
  Vyr::HierHierarchyInstance* target = nullptr;
  uint8_t direction = 0;
  uint8_t entering = 1;
};
