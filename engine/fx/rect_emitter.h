#pragma once
// An emitter that gives birth to particles over a rectangle around the emitter's position.
#include <string>
#include <utility>

#include "engine/fx/particle_emitter.h"

namespace Vyr {

class RectEmitter : public ParticleEmitter {
  VYR_DECLARE_CLASS(RectEmitter)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit RectEmitter(std::string name = "unnamed") : ParticleEmitter(std::move(name)) {}
  int Emit(float dt, Point3D<float> origin, float angle, ParticleList* list, EffectInstanceBase* instance) override;
  bool Serialize(ObjectSerializator* serializator) override;

  // With the rate linked to the size, continuous emission keeps its density.
  void SetRectSize(Point2D<float> size);
  Point2D<float> GetRectSize() const { return rectSize_; }

  Point2D<float> speed{0, -15.0f};
  Point2D<float> speedVariation{0, 0};

 protected:
  // Places and launches a made particle at offset (dx, dy) from the emitter's position.
  void Launch(Particle* p, Point3D<float> origin, float angle, float dx, float dy);
  bool SerializeOwnFields(ObjectSerializator* serializator);

  Point2D<float> rectSize_{100.0f, 100.0f};
};

}  // namespace Vyr
