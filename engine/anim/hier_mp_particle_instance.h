#pragma once
// The effect instance of a polygon emitter: its polygon emitters take the element's polygon, filled
// in before every update and draw.
#include <cstdint>
#include <vector>

#include "engine/core/interfaces.h"
#include "engine/fx/effect_instance_base.h"

namespace Vyr {

class HierElementPEffectMP;

class HierMPParticleInstance : public EffectInstanceBase, public IPolyProvider {
  VYR_DECLARE_CLASS(HierMPParticleInstance)
 public:
  HierMPParticleInstance() = default;

  // Takes the element's points, bounds and perimeter. The points are copied (into storage kept from
  // fill to fill): the fast-forward steps every effect instance of a part, also those whose element
  // was not filled this frame, and a polygon may be gone since.
  void Fill(const HierElementPEffectMP& element, const std::vector<Point2D<float>>& points);

  const std::vector<Point2D<float>>& GetPolygon() override { return points; }
  const float& GetPerimeter() override { return perimeter; }
  const Point2D<float>& GetBoundsMin() override { return boundsMin; }
  const Point2D<float>& GetBoundsMax() override { return boundsMax; }
  const int32_t& GetPolygonType() override { return mode; }

  Point2D<float> boundsMax{-1.0f, -1.0f};
  Point2D<float> boundsMin{-1.0f, -1.0f};
  float perimeter = 0.0f;
  std::vector<Point2D<float>> points;
  int32_t mode = 0;
};

}  // namespace Vyr
