#pragma once
// Affectors that bend particle paths: a noise field that makes particles wander, a pull towards (or
// a swirl around) a point, and sideways turns, random and periodic.
#include <cstdint>

#include "engine/fx/particle_affectors.h"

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

// A point that affectors act towards, placed by the mode.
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
