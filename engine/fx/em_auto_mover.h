#pragma once
// An emitter mover whose offset is a harmonic swing plus a wander through noise, within a window of
// the effect time.
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/fx/emitter_mover.h"

namespace Vyr {

class EffectElement;
class EffectInstanceBase;

class EmAutoMover : public EmitterMover {
  VYR_DECLARE_CLASS(EmAutoMover)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit EmAutoMover(std::string name = "unnamed") : EmitterMover(std::move(name)) {}
  Point2D<float> GetOffset(EffectElement* element, EffectInstanceBase* instance, Point3D<float> position,
                           float rotation) override;
  bool Serialize(ObjectSerializator* serializator) override;

  Point2D<float> harmonicRadius{0, 0};
  Point2D<float> harmonicPeriod{1.0f, 1.0f};
  Point2D<float> harmonicTimeOffset{0, 0};
  Point2D<float> noiseMovement{0, 0};
  float noiseSpeed = 1.0f;
  float startTime = 0;
  float endTime = -1.0f;
  float fadeInTime = 0;
  float fadeOutTime = 0;
  bool moveInRotatedSpace = false;
  bool startEndInEffectTime = false;
};

}  // namespace Vyr
