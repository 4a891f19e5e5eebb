#pragma once
// The records of the sprite and particle components' instances, and what the concrete components of
// animation objects share.
#include <string>

#include "engine/anim/anim_component.h"
#include "engine/anim/anim_obj.h"

namespace Vyr {

class EffectInstObj;

// The record of a sprite component: the records of its "Back" and "Front" children.
struct SpriteComponentInstance : RenderComponentInstance {
  RenderComponentInstance* back = nullptr;
  RenderComponentInstance* front = nullptr;
};

// The record of a particle component: the effect instance it plays, held.
struct ParticleComponentInstance : RenderComponentInstance {
  EffectInstObj* effect_instance = nullptr;
};

namespace AnimComponentsShared {

// A byte flag and, when set, the resource's name. `name` holds what was read.
bool NamedResource(ObjectSerializator* s, Object* resource, bool& present, std::string& name);
void RebuildOwnerOf(AnimComponent* component);

}  // namespace AnimComponentsShared

}  // namespace Vyr
