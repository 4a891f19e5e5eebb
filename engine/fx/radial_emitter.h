#pragma once
// An emitter that gives birth to particles over a ring sector around the emitter's position and
// shoots them outward.
#include <cstdint>
#include <string>

#include "engine/fx/particle_emitter.h"

namespace Vyr {

class RadialEmitter : public ParticleEmitter {
  VYR_DECLARE_CLASS(RadialEmitter)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  explicit RadialEmitter(std::string name = "unnamed");
  int Emit(float dt, Point3D<float> origin, float angle, ParticleList* list, EffectInstanceBase* instance) override;
  bool Serialize(ObjectSerializator* serializator) override;

  // Setters that keep the density of continuous emission when the rate is linked to the size.
  void SetAngleMin(float radians);
  void SetAngleMax(float radians);
  void SetDistMin(float distance);
  void SetDistMax(float distance);
  float GetAngleMin() const { return angleMin_; }
  float GetAngleMax() const { return angleMax_; }
  float GetDistMin() const { return distMin_; }
  float GetDistMax() const { return distMax_; }

  float speedMin = 100.0f;
  float speedMax = 100.0f;
  bool uniformBursts = true;
  Point2D<float> emitterScale{1.0f, 1.0f};

 private:
  bool RateLinked() const { return linkRateToSize && burstParticles == 0; }

  float angleMin_ = -45.0f * 0.017453292f;
  float angleMax_ = 45.0f * 0.017453292f;
  float distMin_ = 0;
  float distMax_ = 0;
};

}  // namespace Vyr
