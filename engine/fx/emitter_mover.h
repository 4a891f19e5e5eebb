#pragma once
// Emitter movers: sources of a moving offset for emission points, nested effects and attached
// sprites, computed from the times of the instance that drives them.
#include <string>
#include <utility>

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
