#pragma once
// The dust effect of a rise, with the outline its emitters spread the dust along.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/fx/effect_instance_base.h"

class CustomRendererEffectInstance : public Vyr::EffectInstanceBase, public Vyr::IPolyProvider {
  VYR_DECLARE_CLASS(CustomRendererEffectInstance)
 public:
  CustomRendererEffectInstance() = default;

  // The renderer's floor line (none before one is bound), its perimeter and corners.
  const std::vector<Vyr::Point2D<float>>& GetPolygon() override;
  const float& GetPerimeter() override { return perimeter; }
  const Vyr::Point2D<float>& GetBoundsMin() override { return minCorner; }
  const Vyr::Point2D<float>& GetBoundsMax() override { return maxCorner; }
  const int32_t& GetPolygonType() override { return mode; }

  Vyr::Point2D<float> maxCorner{0.0f, 0.0f};
  Vyr::Point2D<float> minCorner{0.0f, 0.0f};
  float perimeter = 0.0f;
  const std::vector<Vyr::Point2D<float>>* points = nullptr;  // the renderer's, not owned
  int32_t mode = 0;
};
