/*
 * Declares a particle affector whose public fields are its settings, read by Affect on each call.
 */
#pragma once
// An affector that makes particles bounce off a floor placed relative to the emitter.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/fx/particle_affector.h"

namespace Vyr {

class EffectInstanceBase;
struct ParticleList;

class AffFloorBounce : public ParticleAffector {
  VYR_DECLARE_CLASS(AffFloorBounce)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // Highest version Serialize accepts; a change to the field layout needs a new number and a
  // branch there.
  static constexpr uint8_t kVersion = 3;
  explicit AffFloorBounce(std::string name = "unnamed") : ParticleAffector(std::move(name)) {}
  void Affect(ParticleList* list, EffectInstanceBase* instance, Point3D<float> origin, Point2D<float> emitterPosition,
              float angle) override;
  bool Serialize(ObjectSerializator* serializator) override;

  Point2D<float> floorOffset{0, -200.0f};
  // x is the width rightwards from the left edge; y is the depth over which randomFactor spreads
  // the particles' floor heights.
  Point2D<float> floorRange{200.0f, 20.0f};
  Point2D<float> bounceMultiplier{0.7f, 0.9f};
  Point2D<float> bounceOffset{-5.0f, 5.0f};
  uint8_t floorPositioning = 0;
  float fallDetect = 2.0f;
};

}  // namespace Vyr
