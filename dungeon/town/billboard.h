#pragma once
// What the town draws in depth order: billboards and the other renderables, sorted by the depth of
// their position.
#include "engine/core/geometry.h"

// What the town draws in depth order: the z of the position is the depth.
class IEmwTownRenderable {
 public:
  virtual ~IEmwTownRenderable() = default;
  virtual Vyr::Point3D<float> GetPosition() = 0;
  virtual int Render(float dt) = 0;
};
