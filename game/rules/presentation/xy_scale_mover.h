#pragma once
// Pulses a figure's scale to (sx, sy): up over `rise`, held for `hold`, down over `fall`. It lives one
// frame past its end.
#include "engine/anim/hier_mover.h"
#include "engine/core/ref_obj.h"

class DskXYScaleMover : public Vyr::HierMover {
  VYR_DECLARE_CLASS(DskXYScaleMover)
 public:
  explicit DskXYScaleMover(float sx = 1.0f, float sy = 1.0f, float rise = 0.25f, float hold = 1.0f,
                           float fall = 0.25f);
  void Update(float dt) override;
  void Apply(float dt, Vyr::HierDrawList& records, Vyr::HierHierarchyInstance* instance) override;

  float sx, sy, rise, hold, fall;
  float elapsed = 0.0f;
};
