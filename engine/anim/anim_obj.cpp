/*
 * Manages an animation object's animations, effects, layers and instances, and the linked lists of
 * records through which render components play. The list functions edit through a pointer to the
 * current link, so the head needs no special case, and those that can change the head return it.
 * Records are created and freed by their component; one without a component is deleted directly.
 * Loading takes two steps: Serialize requests the default animation, and AfterLoad checks it once
 * the tree is read and then rebuilds the layer masks.
 */
#include "engine/anim/anim_obj.h"

#include <algorithm>

#include "engine/anim/anim_effect.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/animation.h"
#include "engine/anim/render_component.h"
#include "engine/anim/sprite_component.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/fx_record.h"

namespace Vyr {

using namespace AnimObjShared;

namespace {
constexpr uint32_t kHeldUpdated = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_UPDATE;

Object* AnimObjManagerAccessor() { return AnimObjManager::Instance(); }
}  // namespace

namespace AnimObjShared {

AnimObj* ParentAnimObj(Object* object) {
  return object ? Cast<AnimObj>(object->FindParent(nullptr, AnimObj::StaticClass(), false)) : nullptr;
}

}  // namespace AnimObjShared

void AnimObj::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Animations", AnimObj::ANIMATIONS, Animation::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Effects", AnimObj::EFFECTS, AnimEffect::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Layers", AnimObj::LAYERS, AnimObjLayer::StaticClass()));
  // "Instances" is added by the instance's registration: each class's descriptor names the other.
  AddMemberField(cls, "Directions", &AnimObj::directions);
  AddMemberField(cls, "Ang 2 Dir Map. Offset", &AnimObj::angle_offset);
  // Setting goes through SetDefaultAnimation, so the ownership check and the reference counts hold
  // for edits too.
  cls->AddValueProperty(new GetSetPointerProp<AnimObj, Animation>(
      "Default Anim.", 0, Animation::StaticClass(), [](AnimObj& o) { return o.GetDefaultAnimation(); },
      [](AnimObj& o, Animation* a) { o.SetDefaultAnimation(a); }));
}

VYR_IMPLEMENT_CLASS(AnimObj, "AnimObj", &NamedFactoryOf<AnimObj>, &DefaultFactoryOf<AnimObj>, &AnimObjManagerAccessor,
                    &AnimObj::RegisterProperties, VYR_BASE(AnimObj, Object), VYR_BASE(AnimObj, IDuplicatable))
VYR_BUILDABLE_FROM_STREAMS(AnimObj)

// ---- components ----

float RenderComponentInstance::Strength() const {
  // One number encodes several phases. Above 0 the strength is what is left to 1: 0.25 gives 0.75.
  // From -1 up to 0 it is the magnitude: -0.25 gives 0.25. Below -1 it counts from -1: -1.25 gives
  // 0.25.
  if (fade == 0.0f) return 1.0f;
  if (fade > 0.0f) return 1.0f - fade;
  if (fade >= -1.0f) return -fade;
  return -(fade + 1.0f);
}

// ---- record lists ----

namespace AnimRecords {

// A true result from UpdateInstance means the record is finished: it is unlinked and freed. The
// link then stays where it is, because it already points at the next record to visit.
RenderComponentInstance* UpdateList(RenderComponentInstance* list, uint16_t direction, float dt, float time,
                                    float previousTime, float weight) {
  RenderComponentInstance** link = &list;
  while (RenderComponentInstance* record = *link) {
    RenderComponent* component = record->component;
    if (component && !component->UpdateInstance(record, dt, direction, time, previousTime, weight)) {
      link = &record->next;
      continue;
    }
    *link = record->next;
    // The record is out of the list by now, so freeing it leaves no link pointing at it.
    if (component)
      component->FreeInstance(record);
    else
      delete record;
  }
  return list;
}

void FreeList(RenderComponentInstance* list) {
  while (list) {
    // The successor is read first, since the record is gone after the free.
    RenderComponentInstance* next = list->next;
    if (list->component)
      list->component->FreeInstance(list);
    else
      delete list;
    list = next;
  }
}

// Each new record goes in front of the list, so the order is reversed: components A, B, C give the
// records C, B, A.
RenderComponentInstance* BuildList(const std::vector<RenderComponent*>& components, uint16_t direction,
                                   const LayerMask& mask, float fade, float fadeSpeed) {
  RenderComponentInstance* list = nullptr;
  for (RenderComponent* component : components)
    if (component->AppliesTo(direction, mask))
      list = component->CreateInstance(direction, mask, list, fade, fadeSpeed, nullptr);
  return list;
}

// Yields the same reversed order as the records of BuildList, so the two can be walked side by
// side.
std::vector<RenderComponent*> ApplyingBackToFront(const std::vector<RenderComponent*>& components,
                                                  uint16_t direction, const LayerMask& mask) {
  std::vector<RenderComponent*> out;
  for (auto it = components.rbegin(); it != components.rend(); ++it)
    if ((*it)->AppliesTo(direction, mask)) out.push_back(*it);
  return out;
}

// Matches old records to the components of v by name, searching only forward so that each
// component is used once. Old A, B, C against new A, X, C gives A, B, X, C: A and C are replaced,
// B fades out in place and X fades in. If two names swap order, one of them doesn't match: it
// fades out as an old record and fades in as a new one.
RenderComponentInstance* MergeList(RenderComponentInstance* old, uint16_t direction, float fadeSpeed,
                                   const LayerMask& mask, const std::vector<RenderComponent*>& v) {
  RenderComponentInstance* head = old;
  RenderComponentInstance** link = &head;  // the link that points at the record being walked
  size_t i = 0;
  while (RenderComponentInstance* record = *link) {
    RenderComponentInstance* successor = record->next;
    size_t j = i;
    const std::string* name = record->component ? &record->component->GetName() : nullptr;
    while (name && j < v.size() && v[j]->GetName() != *name) ++j;
    if (!name || j >= v.size()) {
      // The record stays linked while it fades; UpdateList removes it when its component reports
      // the end.
      if (record->component) record->component->FadeOutInstance(record, fadeSpeed, true);
      link = &record->next;
      continue;
    }
    // The components before the match fade in ahead of the old record.
    for (; i < j; ++i) {
      *link = v[i]->CreateInstance(direction, mask, record, 1.0f, fadeSpeed, nullptr);
      link = &(*link)->next;
    }
    // The match takes the old record's place at full strength and morphs from its component.
    RenderComponent* oldComponent = record->component;
    // The old record is passed along as the source to morph from, so it must live until this call
    // returns.
    RenderComponentInstance* replacement = v[j]->CreateInstance(direction, mask, successor, 0.0f, fadeSpeed, record);
    if (replacement->replaced_component) replacement->replaced_component->Release();
    replacement->replaced_component = oldComponent;
    // The component pointer has moved to replaced_component without a new reference, so it is
    // cleared before FreeInstance sees the record.
    record->component = nullptr;
    oldComponent->FreeInstance(record);
    *link = replacement;
    link = &replacement->next;
    i = j + 1;
  }
  // Components left over after the last old record fade in at the end of the list.
  for (; i < v.size(); ++i) {
    *link = v[i]->CreateInstance(direction, mask, nullptr, 1.0f, fadeSpeed, nullptr);
    link = &(*link)->next;
  }
  return head;
}

// Walks the components in reverse, in step with the records, which must be in the order BuildList
// leaves them because only the current record is compared. Records C, A with components A, B, C
// become C, B, A: C and A are refreshed, and B fades in between them.
RenderComponentInstance* RefreshList(RenderComponentInstance* list, const std::vector<RenderComponent*>& components,
                                     uint16_t direction, const LayerMask& mask, float fadeTime) {
  // A fade time of 0.5 gives a speed of 2.
  const float speed = 1.0f / fadeTime;
  RenderComponentInstance** link = &list;
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    RenderComponent* component = *it;
    RenderComponentInstance* record = *link;
    if (record && record->component == component) {
      // A record already in the list is refreshed even if its component no longer applies;
      // RefreshInstance gets the direction and mask for that.
      component->RefreshInstance(record, direction, mask, speed, false);
      link = &record->next;
    } else if (component->AppliesTo(direction, mask)) {
      *link = component->CreateInstance(direction, mask, record, 1.0f, speed, nullptr);
      link = &(*link)->next;
    }
  }
  return list;
}

}  // namespace AnimRecords

// ---- the object ----

AnimObj::AnimObj(std::string name) : DynGroupHelper<Object>(std::move(name)) {
  SetGroupCount(4);
  SetGroup(ANIMATIONS, &animations_);
  SetGroup(EFFECTS, &effects_);
  SetGroup(LAYERS, &layers_);
  SetGroup(INSTANCES, &instances_);
  animations_.flags = kHeldSaved;
  effects_.flags = kHeldSaved;
  layers_.flags = kHeldSaved;
  instances_.flags = kHeldUpdated;
}

AnimObj::~AnimObj() {
  // Drops the extra hold on the default animation while the group still holds its members.
  SetDefaultAnimation(nullptr);
  RemoveAllGroups(true);
}

VyrGroup AnimObj::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object* parameter) {
  // A layer with a negative id gets the lowest free one. The ids aren't sorted, so each hit raises
  // the candidate and restarts the scan: ids 2, 0, 1 lead to 3. A layer that already has an id
  // keeps it.
  if (auto* layer = Cast<AnimObjLayer>(object); layer && layer->id < 0) {
    int32_t candidate = 0;
    for (auto it = Layers().begin(); it != Layers().end();) {
      if ((*it)->id == candidate) {
        ++candidate;
        it = Layers().begin();
      } else {
        ++it;
      }
    }
    // Ids must stay below the bit count of LayerMask. The layer is refused before insertion, so
    // neither it nor the group changes.
    if (candidate >= LayerMask::kBits) {
      Log(LOG_WARNING, "AnimObj: Maximum layers reached...");
      return VYR_GROUP_NONE;
    }
    layer->id = candidate;
  }
  const VyrGroup result = DynGroupHelper<Object>::InsertObject(object, group, flags, parameter);
  if (result == INSTANCES) {
    auto* instance = Cast<AnimObjInstance>(object);
    // An instance without an object is adopted; one that belongs to another object keeps it and
    // only causes a warning.
    if (!instance->GetAnimObj())
      instance->SetAnimObj(this);
    else if (instance->GetAnimObj() != this)
      Log(LOG_WARNING, "AnimObj::InsertObject -> Instance assigned to another AnimObj insreted");
  } else if (result == ANIMATIONS && !default_animation) {
    // The first animation becomes the default. This must follow the base insertion, because
    // SetDefaultAnimation rejects an animation whose object isn't this one.
    SetDefaultAnimation(Cast<Animation>(object));
  }
  return result;
}

void AnimObj::SetDefaultAnimation(Animation* animation) {
  if (animation && animation->GetAnimObj() != this) {
    Log(LOG_WARNING, "AnimObj - Can't set default anim (must be child anim)");
    return;
  }
  // The new reference is taken before the old one is released, so setting the same animation again
  // can't free it. Null clears the default.
  if (animation) animation->AddRef();
  if (default_animation) default_animation->Release();
  default_animation = animation;
}

void AnimObj::RebuildInstances() {
  // Loops over a copy, so a rebuild that changes the group can't upset the iteration.
  const std::list<AnimObjInstance*> instances = Instances();
  for (AnimObjInstance* instance : instances) instance->RebuildRenderInstances();
}

// Starts from an empty mask, so layers no longer enabled by default lose their bits. Each enabled
// one adds the bits of its whole subtree.
void AnimObj::UpdateDefaultLayerMask() {
  default_layer_mask.Clear();
  for (AnimObjLayer* layer : Layers())
    if (layer->IsEnabledByDefault()) default_layer_mask |= layer->UpdateSubtreeMask();
}

// The comparison is exact, the first of several equal names wins, and an unknown name gives null.
Animation* AnimObj::FindAnimation(const std::string& name) const {
  for (Animation* animation : Animations())
    if (animation->GetName() == name) return animation;
  return nullptr;
}

bool AnimObj::Serialize(ObjectSerializator* s) {
  HandOverMembersBackToFront(*this, s);
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version < 1 || version > kVersion) return false;
  if (!s->Serialize16(&directions, 1) || !FxRecord::F32(s, angle_offset)) return false;
  if (!s->IsLoading()) {
    if (!s->WriteObjectRef(default_animation)) return false;
  } else {
    // Filled in once the tree is read; AfterLoad takes the object's hold on it.
    SetDefaultAnimation(nullptr);
    loadedDefault_ = nullptr;
    // The reference is filled in after this call returns, so its target has to be a member, not a
    // local variable.
    s->ReadObjectRef(&loadedDefault_);
  }
  // Version 1 ends before the mask. AfterLoad computes the mask anew for either version.
  return version < 2 || default_layer_mask.Serialize(s);
}

void AnimObj::AfterLoad() {
  DynGroupHelper<Object>::AfterLoad();
  // The file's default replaces the one the loaded animations' insertion chose. A stream may name
  // any object here: only an animation of this object is taken, else there is none.
  auto* animation = Cast<Animation>(loadedDefault_);
  loadedDefault_ = nullptr;
  SetDefaultAnimation(animation && animation->GetAnimObj() == this ? animation : nullptr);
  // One visited set is shared by all the layers, so the walk can tell which ones it has already
  // handled.
  std::set<AnimObjLayer*> visited;
  for (AnimObjLayer* layer : Layers()) layer->UpdateComponentMasks(visited);
  UpdateDefaultLayerMask();
}

}  // namespace Vyr
