#pragma once
// Affectors change the motion of an emitter's live particles. Each runs as a fixed-rate ticker: the
// emitter calls it as many times per frame as ticks fell into the part of the frame during which
// its effect-time window was open.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/core/object.h"

namespace Vyr {

class EffectInstanceBase;
struct Particle;
struct ParticleList;

class ParticleAffector : public Object, public IDuplicatable {
  VYR_DECLARE_CLASS(ParticleAffector)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit ParticleAffector(std::string name = "unnamed") : Object(std::move(name)) {}
  // One tick over the list: origin is the instance's position, emitterPosition the emitter's
  // "Position", angle the instance angle.
  virtual void Affect(ParticleList* list, EffectInstanceBase* instance, Point3D<float> origin,
                      Point2D<float> emitterPosition, float angle) = 0;
  bool Serialize(ObjectSerializator* serializator) override;

  // Ticks an affector runs in one update at most: the built effects tick at 40 a second, 10 in the
  // longest step. A frequency from a file could ask for billions; the hold is logged once.
  static constexpr uint64_t kMaxTicksPerUpdate = 256;

  // How many ticks fall into a step of dt that starts at the instance's effect time.
  uint64_t TickCount(float dt, EffectInstanceBase* instance) const;
  // The same, held to kMaxTicksPerUpdate.
  uint64_t HeldTickCount(float dt, EffectInstanceBase* instance);
  // Whether the particle's age lies inside the life window.
  bool InLifeWindow(const Particle& p) const;

  bool enabled = true;
  float updateFrequency = 40.0f;
  float lifeStart = 0;
  float lifeEnd = 1.0f;
  float timeStart = 0;
  float timeEnd = 1000.0f;

 private:
  bool holdLogged_ = false;
};

}  // namespace Vyr
