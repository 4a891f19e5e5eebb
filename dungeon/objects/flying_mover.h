#pragma once
// Keeps a flying figure hovering at a height that follows `targetHeight` at `followRate`, bobbing
// and drifting on noise.
#include "engine/anim/hier_mover.h"

class EmwFlyingMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(EmwFlyingMover)
 public:
  // The phase starts anywhere in [-5000, -4000) so that fliers do not bob in step.
  explicit EmwFlyingMover(float speedMulti = 1.0f);
  void SetTargetHeight(float height) { targetHeight = height; }
  void SetFollowRate(float rate) { followRate = rate; }
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;
  bool IsSerializable() override { return true; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  float phase;
  float speedMulti;
  float height = 0.0f;
  float targetHeight = 0.0f;
  float followRate = 1.0f;
};
