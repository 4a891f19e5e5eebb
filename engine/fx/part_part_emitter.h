#pragma once
// An emitter whose emission points are the live particles of another emitter of the same effect:
// each source particle inside a window of its life spawns particles at its own position, launched in
// a sector measured from the way it faces. Trails, sparks shed by sparks, bursts that follow
// particles.
#include <cstdint>

#include "engine/fx/particle_emitter.h"

namespace Vyr {

class PartPartEmitter : public ParticleEmitter {
  VYR_DECLARE_CLASS(PartPartEmitter)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit PartPartEmitter(std::string name = "unnamed") : ParticleEmitter(std::move(name)) {}
  // The step's emission count spawned at every qualifying particle of the source; nothing when the
  // source is not another emitter of the instance's effect.
  int Emit(float dt, Point3D<float> origin, float angle, ParticleList* list, EffectInstanceBase* instance) override;
  bool Serialize(ObjectSerializator* serializator) override;

  uint32_t emitterId = 0;  // index of the source among the effect's elements
  float speedMin = 0;
  float speedMax = 20.0f;
  float angleMin = -3.1415927f;  // radians, from the source particle's facing
  float angleMax = 3.1415927f;
  float lifeStart = 0;  // window on the source particle's age / life
  float lifeEnd = 1.0f;
  // Spawn point from the source particle: x to its right, y along its facing.
  Point2D<float> offset{0, 0};
};

}  // namespace Vyr
