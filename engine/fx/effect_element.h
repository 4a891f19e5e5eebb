#pragma once
// One element of an effect. It holds settings only; everything it needs while an instance plays
// lives in the state it makes for that instance.
#include <string>
#include <utility>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class EffectInstanceBase;

class EffectElement : public Object, public IDuplicatable {
  VYR_DECLARE_CLASS(EffectElement)
 public:
  explicit EffectElement(std::string name = "unnamed") : Object(std::move(name)) {}

  using Object::Update;
  // Advances the element's state by dt (already scaled by the effect's speed) and draws it when
  // asked; dt not above 0 only draws. Returns the particles the state holds.
  virtual int Update(float dt, Point3D<float> origin, float angle, float power, bool draw, void* state,
                     EffectInstanceBase* instance) = 0;
  virtual void* CreateState() = 0;
  virtual void CopyState(void* from, void* to) {}
  virtual void DestroyState(void* state) = 0;
  virtual void MoveParticles(float dx, float dy, void* state, EffectInstanceBase* instance) {}
  virtual int GetDrawnArea(void* state, EffectInstanceBase* instance) = 0;
  virtual void ResetState(bool clear, void* state, EffectInstanceBase* instance) {}

  // The element part of a record: a version byte 1.
  static bool SerializeElementPart(ObjectSerializator* serializator);
};

}  // namespace Vyr
