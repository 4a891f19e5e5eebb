#pragma once
// An element that is only a named point of its body part; it draws nothing.
#include <string>

#include "engine/anim/hier_element.h"
#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class HierElement;
class HierElementInstance;
class ObjectSerializator;

class HierElementRefPoint : public HierElement {
  VYR_DECLARE_CLASS(HierElementRefPoint)
 public:
  explicit HierElementRefPoint(std::string name = "unnamed");
  bool Serialize(ObjectSerializator* serializator) override;
  HierElementInstance* CreateInstance() override;
};

}  // namespace Vyr
