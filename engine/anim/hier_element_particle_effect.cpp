/*
 * Saves the name of the effect that a point element runs, and creates the runtime object that
 * looks this name up among the effects of its part.
 */
#include "engine/anim/hier_element_particle_effect.h"

#include <algorithm>
#include <utility>

#include "engine/anim/hier_emitters.h"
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

VYR_CLASS(HierElementParticleEffect, HierElement)
VYR_BUILDABLE_FROM_STREAMS(HierElementParticleEffect)

HierElementParticleEffect::HierElementParticleEffect(std::string name) : HierElement(std::move(name)) {}

bool HierElementParticleEffect::Serialize(ObjectSerializator* s) {
  // The base record, the version byte and the name follow each other in the stream; the chain
  // stops at the first failure, so the name is not read from a wrong position.
  return HierElement::Serialize(s) && Version1(s) && s->SerializeString(m_InstanceName);
}

// The instance copies Offset when constructed, so changing the element's offset afterwards does
// not move it.
HierElementInstance* HierElementParticleEffect::CreateInstance() { return new HierParticleEffectInstance(this); }

}  // namespace Vyr
