#pragma once
// A point that affectors act towards, placed by the mode.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/fx/particle_affector.h"

namespace Vyr {

class AffPointBase : public ParticleAffector {
  VYR_DECLARE_CLASS(AffPointBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit AffPointBase(std::string name = "unnamed") : ParticleAffector(std::move(name)) {}
  bool Serialize(ObjectSerializator* serializator) override;
  // Mode 0: the emitter's position plus the offset, turned with the instance, from its origin;
  // 1: the offset turned, from the origin; 2: the offset from the origin; others: the offset as is.
  Point2D<float> Point(Point3D<float> origin, Point2D<float> emitterPosition, float angle) const;

  Point2D<float> offset{0, 0};
  uint8_t offsetMode = 0;
};

}  // namespace Vyr
