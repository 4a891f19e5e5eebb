#pragma once
// An affector that makes particles wander through a moving Perlin noise field.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/fx/particle_affector.h"

namespace Vyr {

class AffPerlinNoise : public ParticleAffector {
  VYR_DECLARE_CLASS(AffPerlinNoise)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit AffPerlinNoise(std::string name = "unnamed") : ParticleAffector(std::move(name)) {}
  void Affect(ParticleList* list, EffectInstanceBase* instance, Point3D<float> origin, Point2D<float> emitterPosition,
              float angle) override;
  // Its own block first, then the base block.
  bool Serialize(ObjectSerializator* serializator) override;
  // A new noise affector with the field and the life window copied; it starts enabled, with the
  // default effect-time window.
  Object* Duplicate(const std::string& newName) override;

  Point2D<float> force{10.0f, 10.0f};
  float scale = 0.001f;
  float animSpeed = 0;
  // A particle is pushed on a tick when a draw modulo 100 is not above this.
  uint32_t percentage = 50;
};

}  // namespace Vyr
