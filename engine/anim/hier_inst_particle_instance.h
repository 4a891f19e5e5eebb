#pragma once
// An effect instance whose polygon emitters take their shape from its container.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/fx/effect_instance_base.h"

namespace Vyr {

class HierInstPartVectContainer;

class HierInstParticleInstance : public EffectInstanceBase, public IPolyProvider {
  VYR_DECLARE_CLASS(HierInstParticleInstance)
 public:
  HierInstParticleInstance() = default;

  const std::vector<Point2D<float>>& GetPolygon() override;
  const float& GetPerimeter() override;
  const Point2D<float>& GetBoundsMin() override;
  const Point2D<float>& GetBoundsMax() override;
  const int32_t& GetPolygonType() override;

  HierInstPartVectContainer* container = nullptr;  // not owned
};

}  // namespace Vyr
