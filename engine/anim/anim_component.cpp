/*
 * Finds a component's place by following parent links: up to the animation that holds it, and
 * across its layers to gather the mask that AppliesTo tests. Only the direction range is
 * serialized, so the mask has to be rebuilt from the layers after a load.
 */
#include "engine/anim/anim_component.h"

#include <algorithm>

#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/animation.h"
#include "engine/anim/sprite_component.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/fx_record.h"

namespace Vyr {

VYR_CLASS(AnimComponent, Object, IDuplicatable)

void AnimComponent::RegisterProperties(CppClass* cls) {
  AddMemberField(cls, "Start Dir", &AnimComponent::start_dir);
  AddMemberField(cls, "Last Dir", &AnimComponent::last_dir);
}

bool AnimComponent::Serialize(ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1)) return false;
  // Version 1 holds nothing after its version byte and leaves the directions as they were;
  // versions other than 1 and 2 fail.
  if (version == 2) return s->Serialize16(&start_dir, 1) && s->Serialize16(&last_dir, 1);
  return version == 1;
}

// A component in no layer ends with an empty mask, which AppliesTo accepts under any enabled
// layers.
void AnimComponent::UpdateLayerMask() {
  layer_mask.Clear();
  for (const ParentLink* link = FirstParentLink(); link; link = link->next)
    if (auto* layer = Cast<AnimObjLayer>(link->parent)) layer->AddLayerBits(layer_mask);
}

Animation* AnimComponent::FindAnimation() {
  // Render components nest inside one another; the walk ends at the first level without either.
  Object* current = this;
  // The depth limit ends the walk even if parent links form a loop.
  for (int depth = 0; current && depth < 1024; ++depth) {
    if (auto* animation = Cast<Animation>(current->FindParent(nullptr, Animation::StaticClass(), false)))
      return animation;
    current = current->FindParent(nullptr, AnimComponent::StaticClass(), false);
  }
  return nullptr;
}

}  // namespace Vyr
