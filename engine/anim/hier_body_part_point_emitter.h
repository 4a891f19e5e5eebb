/*
 * Declares an emitter part that differs from its shared base in its stream layout, the elements it
 * accepts and the instances it creates.
 */
#pragma once
// Runs the effect at each of its elements' points.
#include <cstdint>
#include <string>

#include "engine/anim/hier_body_part.h"
#include "engine/anim/hier_emitters.h"
#include "engine/fx/effect_instance_base.h"

namespace Vyr {

class HierBodyPartPointEmitter : public HierEmitterPart {
  VYR_DECLARE_CLASS(HierBodyPartPointEmitter)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit HierBodyPartPointEmitter(std::string name = "unnamed");
  bool Serialize(ObjectSerializator* serializator) override;
  HierIBodyPartInstance* CreateInstance() override;
  // Takes only particle-effect elements.
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;

 protected:
  // Supplies a plain EffectInstanceBase, where the polygon emitter overrides the same hook to
  // supply its own type.
  EffectInstanceBase* NewEffectInstance() override;
};

}  // namespace Vyr
