#pragma once
// Emitter movers: sources of a moving offset for emission points, nested effects and attached
// sprites, computed from the times of the instance that drives them.
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"
#include "engine/core/object.h"

namespace Vyr {

class EffectElement;
class EffectInstanceBase;

class EmitterMover : public Object, public IDuplicatable {
  VYR_DECLARE_CLASS(EmitterMover)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit EmitterMover(std::string name = "unnamed") : Object(std::move(name)) {}
  virtual Point2D<float> GetOffset(EffectElement* element, EffectInstanceBase* instance, Point3D<float> position,
                                   float rotation) = 0;
  bool Serialize(ObjectSerializator* serializator) override;

  bool enabled = true;
};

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

// The sum of the offsets of the enabled movers in the list, in list order.
template <class List>
Point2D<float> SumMoverOffsets(const List& movers, EffectElement* element, EffectInstanceBase* instance,
                               Point3D<float> position, float rotation) {
  Point2D<float> sum{0, 0};
  for (EmitterMover* mover : movers)
    if (mover->enabled) {
      Point2D<float> o = mover->GetOffset(element, instance, position, rotation);
      sum.x += o.x;
      sum.y += o.y;
    }
  return sum;
}

}  // namespace Vyr
