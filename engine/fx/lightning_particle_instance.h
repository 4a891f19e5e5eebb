#pragma once
// The bolt's particle instance: its emitters that expect a polygon take the bolt's outline.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/fx/effect_instance_base.h"

namespace Vyr {

class VyrLightningFX;

class VyrLightningParticleInstance : public EffectInstanceBase, public IPolyProvider {
  VYR_DECLARE_CLASS(VyrLightningParticleInstance)
 public:
  explicit VyrLightningParticleInstance(VyrLightningFX* owner) : owner_(owner) {}

  const std::vector<Point2D<float>>& GetPolygon() override;
  const float& GetPerimeter() override;
  const Point2D<float>& GetBoundsMin() override;
  const Point2D<float>& GetBoundsMax() override;
  const int32_t& GetPolygonType() override;

 private:
  VyrLightningFX* owner_;
};

}  // namespace Vyr
