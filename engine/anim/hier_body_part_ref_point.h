#pragma once
// A part whose elements are named points; it draws nothing.
#include <string>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_element.h"
#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class HierBodyPart;
class ObjectSerializator;

class HierBodyPartRefPoint : public HierBodyPart {
  VYR_DECLARE_CLASS(HierBodyPartRefPoint)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit HierBodyPartRefPoint(std::string name = "unnamed");
  bool Serialize(ObjectSerializator* serializator) override;
  HierIBodyPartInstance* CreateInstance() override;
};

}  // namespace Vyr
