#pragma once
// An affector that pulls particles towards its point, or swirls them around it.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/fx/aff_point_base.h"

namespace Vyr {

class AffPointGravity : public AffPointBase {
  VYR_DECLARE_CLASS(AffPointGravity)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit AffPointGravity(std::string name = "unnamed") : AffPointBase(std::move(name)) {}
  void Affect(ParticleList* list, EffectInstanceBase* instance, Point3D<float> origin, Point2D<float> emitterPosition,
              float angle) override;
  bool Serialize(ObjectSerializator* serializator) override;

  // 1: strength.x pulls along the line to the point, strength.y pushes across it; others: a
  // constant pull per axis.
  uint8_t mode = 0;
  Point2D<float> strength{10.0f, 10.0f};
  float accelerate = 0.99f;  // the whole velocity's factor after the pull
};

}  // namespace Vyr
