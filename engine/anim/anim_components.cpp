/*
 * Helpers for the concrete animation components: one serializes an optional resource by name, the
 * other rebuilds the instances of the object that owns a component.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/animation.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/fx/effect_adv_inst_obj.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/random_engine.h"

namespace Vyr {

namespace AnimComponentsShared {

// The flag goes first, and no name follows when it is false. After a load, test `present` before
// using `name`, which may still hold the name of the resource passed in.
bool NamedResource(ObjectSerializator* s, Object* resource, bool& present, std::string& name) {
  present = resource != nullptr;
  name = resource ? resource->GetName() : std::string();
  return s->SerializeBools(&present, 1) && (!present || s->SerializeString(name));
}

// Does nothing for a component outside an animation, or an animation outside an object.
void RebuildOwnerOf(AnimComponent* component) {
  if (Animation* animation = component->FindAnimation())
    if (AnimObj* owner = animation->GetAnimObj()) owner->RebuildInstances();
}

}  // namespace AnimComponentsShared

}  // namespace Vyr
