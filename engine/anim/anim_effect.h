#pragma once
// An effect entry of an animation object, in its "Effects" group: kept and saved with the object;
// nothing reads it.
#include <string>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class AnimEffect : public Object, public IDuplicatable {
  VYR_DECLARE_CLASS(AnimEffect)
 public:
  explicit AnimEffect(std::string name) : Object(std::move(name)) {}
};

}  // namespace Vyr
