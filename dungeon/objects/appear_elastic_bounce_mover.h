#pragma once
// Falls on an elastic curve from `height` to `midHeight`, reached at `midTime` of `time` seconds,
// then drops onto the floor with a bounce.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwAppearElasticBounceMover : public Vyr::HierMover, public EmwMoverPool<EmwAppearElasticBounceMover, 8> {
  VYR_DECLARE_CLASS(EmwAppearElasticBounceMover)
 public:
  explicit EmwAppearElasticBounceMover(float height = 100.0f, float midHeight = 50.0f, float time = 1.0f,
                                       float midTime = 0.8f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
  float height;
  float midHeight;
  // The share of the run spent on the elastic part.
  float midPoint;
  float rate;
};
