/*
 * Declares a particle speed affector whose settings leave velocities unchanged at their defaults:
 * multiply by 1, add 0, no limits. The fields are public and Affect reads them on each call, so a
 * change takes effect at the next one.
 */
#pragma once
// An affector that scales, shifts and bounds the particles' speed.
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/fx/particle_affector.h"

namespace Vyr {

class EffectInstanceBase;
struct ParticleList;

class AffSpeedControl : public ParticleAffector {
  VYR_DECLARE_CLASS(AffSpeedControl)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit AffSpeedControl(std::string name = "unnamed") : ParticleAffector(std::move(name)) {}
  void Affect(ParticleList* list, EffectInstanceBase* instance, Point3D<float> origin, Point2D<float> emitterPosition,
              float angle) override;
  bool Serialize(ObjectSerializator* serializator) override;

  // A limit works only when it is above 0, so -1 switches it off.
  float maxSpeed = -1.0f;
  float minSpeed = -1.0f;
  float speedMultiply = 1.0f;
  float speedAdd = 0;
};

}  // namespace Vyr
