#pragma once
// The elements shown when a figure faces one direction, in draw order.
#include <string>
#include <vector>

#include "engine/anim/hier_element.h"
#include "engine/core/dyn_group.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class HierElement;
class ObjectSerializator;

class HierDirection : public DynGroupHelper<Object>, public IDuplicatable {
  VYR_DECLARE_CLASS(HierDirection)
 public:
  explicit HierDirection(std::string name = "unnamed");
  // Only its elements, handed over so that they load in their order.
  bool Serialize(ObjectSerializator* serializator) override;
  ~HierDirection() override;
  const std::vector<HierElement*>& Elements() const;
  void AddElement(HierElement* element);

 private:
  StdVectorDynGroup<HierElement, 0> elements_;
};

}  // namespace Vyr
