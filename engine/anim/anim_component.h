#pragma once
// The component base: the directions and layers it applies to.
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "engine/anim/anim_obj.h"
#include "engine/core/class_registry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class Animation;

class AnimComponent : public Object, public IDuplicatable {
  VYR_DECLARE_CLASS(AnimComponent)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 2;
  explicit AnimComponent(std::string name) : Object(std::move(name)) {}

  // Keeps every keyframe and event at its time in seconds when the animation's length changes.
  // Each component is rescaled once per change, whatever holds it.
  virtual void RescaleTime(float newLength, float oldLength, std::set<AnimComponent*>& visited) = 0;
  bool Serialize(ObjectSerializator* serializator) override;

  // The bits of every layer holding the component and of their ancestors.
  void UpdateLayerMask();
  // The animation holding the component, directly or through the render components holding it.
  Animation* FindAnimation();
  // Applies to direction d (within "Start Dir".."Last Dir") under an instance's enabled layers.
  bool AppliesTo(uint16_t direction, const LayerMask& mask) const {
    return start_dir <= direction && direction <= last_dir && (layer_mask.Empty() || layer_mask.Intersects(mask));
  }

  LayerMask layer_mask;
  uint16_t start_dir = 0;
  uint16_t last_dir = 0;
};

}  // namespace Vyr
