#pragma once
// A component that fires once when the playing time passes its event time.
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "engine/anim/anim_component.h"
#include "engine/core/class_registry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class AnimComponent;

class TimeEventComponent : public AnimComponent {
  VYR_DECLARE_CLASS(TimeEventComponent)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit TimeEventComponent(std::string name) : AnimComponent(std::move(name)) {}

  void RescaleTime(float newLength, float oldLength, std::set<AnimComponent*>& visited) override;
  virtual void Fire() = 0;
  bool Serialize(ObjectSerializator* serializator) override;

  float event_time = 0.5f;
};

}  // namespace Vyr
