/*
 * Runs an effect at points by accepting particle-effect elements and leaving the rest of the
 * emitter work to the shared base. Insertion fills in a missing instance name, adds the element
 * and then refreshes the tables derived from the elements. Saving and loading share one field
 * order.
 */
#include "engine/anim/hier_body_part_point_emitter.h"

#include <algorithm>
#include <utility>

#include "engine/anim/hier_element_particle_effect.h"
#include "engine/anim/hier_body_type.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_state.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_poly_group.h"
#include "engine/anim/hier_polygon.h"
#include "engine/core/class_registry.h"
#include "engine/core/property.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/polygon_emitter.h"
#include "engine/render/render_state.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

using namespace HierEmittersShared;

VYR_CLASS(HierBodyPartPointEmitter, HierBodyPart)
VYR_BUILDABLE_FROM_STREAMS(HierBodyPartPointEmitter)

void HierBodyPartPointEmitter::RegisterProperties(CppClass* cls) {
  AddEmitterProperties<HierBodyPartPointEmitter>(cls, HierElementParticleEffect::StaticClass());
}

HierBodyPartPointEmitter::HierBodyPartPointEmitter(std::string name) : HierEmitterPart(std::move(name)) {
  // Marks the part as an emitter for the crumble renderer, which makes pieces from sprite parts
  // only.
  m_Kind = KIND_POINT_EMITTER;
}

bool HierBodyPartPointEmitter::Serialize(ObjectSerializator* s) {
  if (!HierBodyPart::Serialize(s) || !Version1(s) || !SerializeEffectName(s)) return false;
  // One chain serves both directions, so its order is the stream layout; the first failure stops
  // it.
  return s->SerializeBools(&m_ResetEffect, 1) && s->Serialize32(reinterpret_cast<uint32_t*>(&m_NumUpdatesToFfwd), 1) &&
         s->Serialize32(reinterpret_cast<uint32_t*>(&m_UpdateStepWhileFfwd), 1) &&
         s->SerializeString(m_DefaultInstanceName);
}

HierIBodyPartInstance* HierBodyPartPointEmitter::CreateInstance() {
  return MakeInstance(new HierBodyPartPointEmitterInstance());
}

EffectInstanceBase* HierBodyPartPointEmitter::NewEffectInstance() { return new EffectInstanceBase(); }

VyrGroup HierBodyPartPointEmitter::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object*) {
  auto* element = Cast<HierElementParticleEffect>(object);
  // An object of another class is refused with 0 and left unchanged.
  if (!element) return 0;
  if (element->m_InstanceName.empty()) element->m_InstanceName = m_DefaultInstanceName;
  const VyrGroup result = InsertElement(element, group, flags);
  // Both calls follow InsertElement so that they work on a list that already holds the new
  // element.
  CollectInstanceNames();
  RebuildParentTable();
  return result;
}

}  // namespace Vyr
