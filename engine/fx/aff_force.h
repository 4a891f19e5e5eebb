#pragma once
// An affector that pushes particles by a constant force with a noise of its own.
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/fx/particle_affector.h"

namespace Vyr {

class EffectInstanceBase;
struct ParticleList;

class AffForce : public ParticleAffector {
  VYR_DECLARE_CLASS(AffForce)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit AffForce(std::string name = "unnamed") : ParticleAffector(std::move(name)) {}
  void Affect(ParticleList* list, EffectInstanceBase* instance, Point3D<float> origin, Point2D<float> emitterPosition,
              float angle) override;
  bool Serialize(ObjectSerializator* serializator) override;

  Point2D<float> force{0, 0};
  Point2D<float> noiseSize{0, 0};
  float noiseSpeed = 1.0f;
};

}  // namespace Vyr
