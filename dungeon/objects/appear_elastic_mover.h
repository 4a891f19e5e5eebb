#pragma once
// Falls in from `height` above on an elastic curve; progress grows by `rate` per second.
#include "dungeon/objects/mover_frame.h"
#include "engine/anim/hier_mover.h"

class EmwAppearElasticMover : public Vyr::HierMover, public EmwMoverPool<EmwAppearElasticMover, 4> {
  VYR_DECLARE_CLASS(EmwAppearElasticMover)
 public:
  explicit EmwAppearElasticMover(float height = 100.0f, float rate = 1.0f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float progress = 0.0f;
  float height;
  float rate;
};
