/*
 * Keeps a tree of layers in which each layer groups components and sub-layers under one id bit.
 * Masks are computed in two directions: AddLayerBits climbs to the ancestors, while the subtree
 * mask and the component refresh go down to the children. Inserting or removing a member first
 * refreshes the affected component masks and then has the owning object rebuild its instances,
 * whose records depend on those masks. Since a loaded tree may share layers or join them in a
 * cycle, the walks remember the layers they have visited.
 */
#include "engine/anim/anim_obj_layer.h"

#include <algorithm>
#include <utility>

#include "engine/anim/anim_component.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/sprite_component.h"
#include "engine/core/geometry.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/fx_record.h"

namespace Vyr {

using namespace AnimObjShared;

VYR_CLASS(AnimObjLayer, Object, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(AnimObjLayer)

void AnimObjLayer::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Components", AnimObjLayer::COMPONENTS, AnimComponent::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Layers", AnimObjLayer::LAYERS, cls));
  // Read-only because the id is the layer's bit in the masks, and the owning object hands it out.
  AddMemberField(cls, "ID", &AnimObjLayer::id, ValueProperty::FLAG_READ_ONLY);
  cls->AddValueProperty(new GetSetMemberProp<AnimObjLayer, bool>(
      "Enabled by Default", 0, [](AnimObjLayer& l) { return l.IsEnabledByDefault(); },
      [](AnimObjLayer& l, const bool& v) { l.SetEnabledByDefault(v); }));
}

// The base class gets pointers to the two member groups; both hold references to their members and
// are saved with the layer.
AnimObjLayer::AnimObjLayer(std::string name) : DynGroupHelper<Object>(std::move(name)) {
  SetGroupCount(2);
  SetGroup(COMPONENTS, &components_);
  SetGroup(LAYERS, &layers_);
  components_.flags = kHeldSaved;
  layers_.flags = kHeldSaved;
}

// The groups are emptied here, while the member objects still exist; by the time the base
// destructor runs they are gone.
AnimObjLayer::~AnimObjLayer() { RemoveAllGroups(true); }

AnimObj* AnimObjLayer::GetAnimObj() { return ParentAnimObj(this); }

// False when the object is this layer or lies above it. With A holding B and B holding C,
// inserting A into C walks C, B, A and is refused. The seen set ends the walk even if the parents
// already form a cycle.
bool AnimObjLayer::IsNotSelfOrAncestor(Object* object) {
  // Parents of a layer that are layers, nearest first; a tree read from a file may hold a layer
  // under several parents, so every path is walked.
  std::vector<Object*> queue{this};
  std::set<Object*> seen;
  while (!queue.empty()) {
    Object* current = queue.back();
    queue.pop_back();
    if (current == object) return false;
    if (!seen.insert(current).second) continue;
    for (const ParentLink* link = current->FirstParentLink(); link; link = link->next)
      if (Cast<AnimObjLayer>(link->parent)) queue.push_back(link->parent);
  }
  return true;
}

VyrGroup AnimObjLayer::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object* parameter) {
  if (Cast<AnimObjLayer>(object) && !IsNotSelfOrAncestor(object)) {
    Log(LOG_WARNING, "Cannot insert layer into it's child");
    return VYR_GROUP_NONE;
  }
  const VyrGroup result = DynGroupHelper<Object>::InsertObject(object, group, flags, parameter);
  // Without an id the layer has no bit to pass on, so the masks and instances need no refresh yet.
  if (id < 0) return result;
  if (result == LAYERS)
    Cast<AnimObjLayer>(object)->UpdateComponentMasks();
  else if (result == COMPONENTS)
    Cast<AnimComponent>(object)->UpdateLayerMask();
  else if (result == VYR_GROUP_NONE)
    return VYR_GROUP_NONE;
  // GetAnimObj looks at the direct parent only, so a layer nested in another layer gets null here
  // and starts no rebuild.
  if (AnimObj* owner = GetAnimObj()) owner->RebuildInstances();
  return result;
}

int AnimObjLayer::RemoveObject(Object* object, VyrGroup group, uint32_t flags) {
  if (!object) return 0;
  // Removal may drop the last reference, but the object is still needed below to refresh its
  // masks.
  StrongRef<Object> hold(object);
  const int removed = DynGroupHelper<Object>::RemoveObject(object, group, flags);
  if (removed > 0) {
    // Done after the removal, so that the masks are computed without this layer as a parent.
    if (auto* component = Cast<AnimComponent>(object))
      component->UpdateLayerMask();
    else if (auto* layer = Cast<AnimObjLayer>(object))
      layer->UpdateComponentMasks();
    if (AnimObj* owner = GetAnimObj()) owner->RebuildInstances();
  }
  return removed;
}

bool AnimObjLayer::Serialize(ObjectSerializator* s) {
  HandOverMembersBackToFront(*this, s);
  // Recomputed before writing so that the stored mask matches the present tree; when loading, the
  // mask comes from the record.
  if (!s->IsLoading()) UpdateSubtreeMask();
  return FxRecord::ExactVersion(s, kVersion) && s->Serialize32(reinterpret_cast<uint32_t*>(&id), 1) &&
         subtree_mask.Serialize(s) && s->SerializeBools(&enabled_by_default, 1);
}

void AnimObjLayer::SetEnabledByDefault(bool enabled) {
  enabled_by_default = enabled;
  // The object's default mask is derived from its layers' flags, so it must follow each change.
  if (AnimObj* owner = GetAnimObj()) owner->UpdateDefaultLayerMask();
}

// Adds to the mask without clearing it. For layer 5 inside layer 2 it sets bits 5 and 2.
void AnimObjLayer::AddLayerBits(LayerMask& mask) {
  // Walked with a visited set: a tree read from a file may join layers in a cycle.
  std::vector<AnimObjLayer*> pending{this};
  std::set<AnimObjLayer*> seen;
  while (!pending.empty()) {
    AnimObjLayer* layer = pending.back();
    pending.pop_back();
    // A layer without an id also ends its path: ancestors reachable only through it are not added.
    if (layer->id < 0 || !seen.insert(layer).second) continue;
    mask.Set(layer->id);
    for (const ParentLink* link = layer->FirstParentLink(); link; link = link->next)
      if (auto* parent = Cast<AnimObjLayer>(link->parent)) pending.push_back(parent);
  }
}

LayerMask AnimObjLayer::UpdateSubtreeMask() {
  std::set<AnimObjLayer*> visited;
  return UpdateSubtreeMask(visited);
}

// Layer 1 holding layers 2 and 3 gets bits 1, 2 and 3, while each child gets just its own bit.
LayerMask AnimObjLayer::UpdateSubtreeMask(std::set<AnimObjLayer*>& visited) {
  // A layer reached again (a tree read from a file may share one) keeps the mask just computed.
  if (!visited.insert(this).second) return subtree_mask;
  subtree_mask.Clear();
  if (id < 0) return subtree_mask;
  // Set before going down, so a cycle that leads back here already finds this layer's own bit.
  subtree_mask.Set(id);
  for (AnimObjLayer* layer : Layers()) subtree_mask |= layer->UpdateSubtreeMask(visited);
  return subtree_mask;
}

void AnimObjLayer::UpdateComponentMasks() {
  std::set<AnimObjLayer*> visited;
  UpdateComponentMasks(visited);
}

// A component's mask depends on the layers above it, so a layer that moves must refresh its whole
// subtree, not just its own components.
void AnimObjLayer::UpdateComponentMasks(std::set<AnimObjLayer*>& visited) {
  if (!visited.insert(this).second) return;
  for (AnimComponent* component : Components()) component->UpdateLayerMask();
  for (AnimObjLayer* layer : Layers()) layer->UpdateComponentMasks(visited);
}

// Only alpha changes; red, green and blue are kept per key. The keys belong to the component and
// not to an instance's record, so the change is not limited to one instance.
void AnimObjLayer::SetSpritesAlpha(uint8_t alpha) {
  for (AnimComponent* component : Components())
    if (auto* sprite = Cast<SpriteComponent>(component))
      for (auto& key : sprite->color_keys.Keys())
        key.value = Color(key.value.r(), key.value.g(), key.value.b(), alpha);
}

}  // namespace Vyr
