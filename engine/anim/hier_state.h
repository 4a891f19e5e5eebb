#pragma once
// A named set of visible body parts; what it shows is stored in the body parts.
#include <string>
#include <utility>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_direction.h"
#include "engine/anim/hier_element.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/app/app_object.h"
#include "engine/core/interfaces.h"
#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class HierState : public DynGroupHelper<Object>, public IDuplicatable {
  VYR_DECLARE_CLASS(HierState)
 public:
  static constexpr const char* kUnsavedName = "xxxxtouchmenot";
  explicit HierState(std::string name = "unnamed") : DynGroupHelper<Object>(std::move(name)) {}
  bool IsSerializable() override { return GetName() != kUnsavedName; }
  bool Serialize(ObjectSerializator* serializator) override;
};

}  // namespace Vyr
