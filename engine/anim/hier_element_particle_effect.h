#pragma once
// A point of a point emitter; names the part's effect instance it runs.
#include <string>

#include "engine/anim/hier_element.h"

namespace Vyr {

class HierElementParticleEffect : public HierElement {
  VYR_DECLARE_CLASS(HierElementParticleEffect)
 public:
  explicit HierElementParticleEffect(std::string name = "unnamed");
  bool Serialize(ObjectSerializator* serializator) override;
  HierElementInstance* CreateInstance() override;

  std::string m_InstanceName;
};

}  // namespace Vyr
