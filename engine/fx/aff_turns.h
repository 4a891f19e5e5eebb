#pragma once
// An affector that turns particles sideways, at random or periodically.
#include <string>
#include <utility>

#include "engine/fx/particle_affector.h"

namespace Vyr {

class AffTurns : public ParticleAffector {
  VYR_DECLARE_CLASS(AffTurns)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit AffTurns(std::string name = "unnamed") : ParticleAffector(std::move(name)) {}
  void Affect(ParticleList* list, EffectInstanceBase* instance, Point3D<float> origin, Point2D<float> emitterPosition,
              float angle) override;
  bool Serialize(ObjectSerializator* serializator) override;

  float angularForce = 10.0f;                        // sideways push per tick
  float turnChance = 0;                              // a fraction; shown in percent
  Point2D<float> turnAngle{-3.1415927f, 3.1415927f};  // radians; shown in degrees
  float sinusSize = 10.0f;                           // radians
  float sinusFrequency = 1.0f;                       // radians per second of age
};

}  // namespace Vyr
