#pragma once
// A group of body parts that may face away from the figure's direction.
#include <cstdint>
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

class HierBodyType : public Object {
  VYR_DECLARE_CLASS(HierBodyType)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit HierBodyType(std::string name = "unnamed") : Object(std::move(name)) {}
  bool Serialize(ObjectSerializator* serializator) override;

  int8_t rotation_constraint = 0;
  int32_t constraint_param = 3;
};

}  // namespace Vyr
