#pragma once
// The running instance of a particle billboard's effect; it hands the billboard's outline to the
// effect's polygon emitters.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/interfaces.h"
#include "engine/fx/effect_inst_obj.h"

class EmwTownParticleBillboard;

class EmwTownParticleInstance : public Vyr::EffectInstObj, public Vyr::IPolyProvider {
  VYR_DECLARE_CLASS(EmwTownParticleInstance)
 public:
  explicit EmwTownParticleInstance(std::string name = "instance", Vyr::Point3D<float> at = {100, 100, 0})
      : Vyr::EffectInstObj(std::move(name), at) {}

  // An outline of fewer than three points encloses nothing and has no length: the emitters are
  // handed no points, length 0 and both corners at the origin, so they spawn at the billboard's
  // position. Without an owner the answers are the same.
  const std::vector<Vyr::Point2D<float>>& GetPolygon() override;
  const float& GetPerimeter() override;
  const Vyr::Point2D<float>& GetBoundsMin() override;
  const Vyr::Point2D<float>& GetBoundsMax() override;
  const int32_t& GetPolygonType() override { return kPolygonType; }

  EmwTownParticleBillboard* owner = nullptr;

 private:
  static constexpr int32_t kPolygonType = 0;
  bool HasOutline() const;
  float perimeter_ = 0;
  Vyr::Point2D<float> bounds_[2];
};
