#pragma once
// Runs the effect along its elements' polygons, taken from one polygon group of the hierarchy.
#include <cstdint>
#include <string>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_emitters.h"
#include "engine/fx/effect_instance_base.h"

namespace Vyr {

class HierPolyGroup;

class HierBodyPartMPPEmitter : public HierEmitterPart {
  VYR_DECLARE_CLASS(HierBodyPartMPPEmitter)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit HierBodyPartMPPEmitter(std::string name = "unnamed");
  ~HierBodyPartMPPEmitter() override;
  bool Serialize(ObjectSerializator* serializator) override;
  void AfterLoad() override;
  HierIBodyPartInstance* CreateInstance() override;
  // A polygon group becomes the part's group; otherwise only polygon elements are taken.
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  // Takes a reference on the group and binds every element, from the last, to the group's last
  // polygon named by the element name's last two characters.
  void SetPolyGroup(HierPolyGroup* group);
  HierPolyGroup* GetPolyGroup() const { return m_pPolyGroup; }

 protected:
  EffectInstanceBase* NewEffectInstance() override;

 private:
  HierPolyGroup* m_pPolyGroup = nullptr;  // one reference
  Object* loadedPolyGroup_ = nullptr;     // the object the record named, until the tree is complete
};

}  // namespace Vyr
