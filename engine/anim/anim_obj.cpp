#include "engine/anim/anim_obj.h"

#include <algorithm>

#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/sprite_component.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/fx_record.h"

namespace Vyr {

namespace {

constexpr uint32_t kHeldSaved = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
constexpr uint32_t kHeldUpdated = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_UPDATE;

Object* AnimObjManagerAccessor() { return AnimObjManager::Instance(); }

}  // namespace

void TimeEventComponent::RegisterProperties(CppClass* cls) {
  AddMemberField(cls, "Event time", &TimeEventComponent::event_time);
}

namespace {

// The object a structural change of `object` rebuilds the instances of: its direct parent object.
AnimObj* ParentAnimObj(Object* object) {
  return object ? Cast<AnimObj>(object->FindParent(nullptr, AnimObj::StaticClass(), false)) : nullptr;
}

}  // namespace

void AnimComponent::RegisterProperties(CppClass* cls) {
  AddMemberField(cls, "Start Dir", &AnimComponent::start_dir);
  AddMemberField(cls, "Last Dir", &AnimComponent::last_dir);
}

VYR_CLASS(AnimComponent, Object, IDuplicatable)
VYR_CLASS(TimeEventComponent, AnimComponent)
VYR_CLASS(RenderComponent, AnimComponent)
VYR_IMPLEMENT_CLASS(AnimEffect, "AnimEffect", nullptr, nullptr, nullptr, nullptr, VYR_BASE(AnimEffect, Object),
                    VYR_BASE(AnimEffect, IDuplicatable))

void Animation::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(
      new GroupProperty("Event Components", Animation::EVENT_COMPONENTS, TimeEventComponent::StaticClass()));
  cls->AddGroupProperty(
      new GroupProperty("Render Components", Animation::RENDER_COMPONENTS, RenderComponent::StaticClass()));
  AddMemberField(cls, "Anim Length", &Animation::length);
  cls->AddValueProperty(new GetSetMemberProp<Animation, float>(
      "Expand/Trim Length", 0, [](Animation&) { return 0.0f; },
      [](Animation& a, const float& d) { a.ExpandTrimLength(d); }));
}

VYR_CLASS(Animation, Object, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(Animation)

void AnimObjLayer::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Components", AnimObjLayer::COMPONENTS, AnimComponent::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Layers", AnimObjLayer::LAYERS, cls));
  AddMemberField(cls, "ID", &AnimObjLayer::id, ValueProperty::FLAG_READ_ONLY);
  cls->AddValueProperty(new GetSetMemberProp<AnimObjLayer, bool>(
      "Enabled by Default", 0, [](AnimObjLayer& l) { return l.IsEnabledByDefault(); },
      [](AnimObjLayer& l, const bool& v) { l.SetEnabledByDefault(v); }));
}

VYR_CLASS(AnimObjLayer, Object, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(AnimObjLayer)

void AnimObj::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Animations", AnimObj::ANIMATIONS, Animation::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Effects", AnimObj::EFFECTS, AnimEffect::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Layers", AnimObj::LAYERS, AnimObjLayer::StaticClass()));
  // "Instances" is added by the instance's registration: each class's descriptor names the other.
  AddMemberField(cls, "Directions", &AnimObj::directions);
  AddMemberField(cls, "Ang 2 Dir Map. Offset", &AnimObj::angle_offset);
  cls->AddValueProperty(new GetSetPointerProp<AnimObj, Animation>(
      "Default Anim.", 0, Animation::StaticClass(), [](AnimObj& o) { return o.GetDefaultAnimation(); },
      [](AnimObj& o, Animation* a) { o.SetDefaultAnimation(a); }));
}

VYR_IMPLEMENT_CLASS(AnimObj, "AnimObj", &NamedFactoryOf<AnimObj>, &DefaultFactoryOf<AnimObj>, &AnimObjManagerAccessor,
                    &AnimObj::RegisterProperties, VYR_BASE(AnimObj, Object), VYR_BASE(AnimObj, IDuplicatable))
VYR_BUILDABLE_FROM_STREAMS(AnimObj)

// ---- components ----

bool AnimComponent::Serialize(ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1)) return false;
  if (version == 2) return s->Serialize16(&start_dir, 1) && s->Serialize16(&last_dir, 1);
  return version == 1;
}

void AnimComponent::UpdateLayerMask() {
  layer_mask.Clear();
  for (const ParentLink* link = FirstParentLink(); link; link = link->next)
    if (auto* layer = Cast<AnimObjLayer>(link->parent)) layer->AddLayerBits(layer_mask);
}

Animation* AnimComponent::FindAnimation() {
  // Render components nest inside one another; the walk ends at the first level without either.
  Object* current = this;
  for (int depth = 0; current && depth < 1024; ++depth) {
    if (auto* animation = Cast<Animation>(current->FindParent(nullptr, Animation::StaticClass(), false)))
      return animation;
    current = current->FindParent(nullptr, AnimComponent::StaticClass(), false);
  }
  return nullptr;
}

void TimeEventComponent::RescaleTime(float newLength, float oldLength, std::set<AnimComponent*>& visited) {
  if (!visited.insert(this).second) return;
  event_time = std::min(event_time * oldLength / newLength, 1.0f);
}

bool TimeEventComponent::Serialize(ObjectSerializator* s) {
  return AnimComponent::Serialize(s) && FxRecord::ExactVersion(s, kVersion) && FxRecord::F32(s, event_time);
}

float RenderComponentInstance::Strength() const {
  if (fade == 0.0f) return 1.0f;
  if (fade > 0.0f) return 1.0f - fade;
  if (fade >= -1.0f) return -fade;
  return -(fade + 1.0f);
}

bool RenderComponent::Serialize(ObjectSerializator* s) {
  if (!AnimComponent::Serialize(s)) {
    Log(LOG_INFO, "RenderComponent -> parent ser failed");
    return false;
  }
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1)) return false;
  if (version == 2) return true;
  // The older place of the direction range.
  return version == 1 && s->Serialize16(&start_dir, 1) && s->Serialize16(&last_dir, 1);
}

void RenderComponent::InitRecord(RenderComponentInstance* record, RenderComponentInstance* next, float fade,
                                 float fadeSpeed) {
  AddRef();
  record->component = this;
  record->fade = fade;
  record->fade_speed = fadeSpeed;
  record->replaced_component = nullptr;
  record->next = next;
}

RenderComponentInstance* RenderComponent::CreateInstance(uint16_t, const LayerMask&, RenderComponentInstance* next,
                                                         float fade, float fadeSpeed, RenderComponentInstance*) {
  auto* record = new RenderComponentInstance;
  InitRecord(record, next, fade, fadeSpeed);
  return record;
}

void RenderComponent::ReleaseRecord(RenderComponentInstance* record) {
  if (record->component) record->component->Release();
  if (record->replaced_component) record->replaced_component->Release();
  record->component = nullptr;
  record->replaced_component = nullptr;
}

void RenderComponent::FreeInstance(RenderComponentInstance* record) {
  if (!record) return;
  ReleaseRecord(record);
  delete record;
}

bool RenderComponent::StepFade(RenderComponentInstance* record, float dt) {
  const float old = record->fade;
  if (old == 0.0f) return false;
  const float step = dt * record->fade_speed;
  if (old > 0.0f) {
    record->fade = std::max(old - step, 0.0f);
    return false;
  }
  const float now = old + step;
  record->fade = now;
  return (old < -1.0f && now >= -1.0f) || (old >= -1.0f && now >= 0.0f);
}

bool RenderComponent::UpdateInstance(RenderComponentInstance* record, float dt, uint16_t, float, float, float) {
  return StepFade(record, dt);
}

void RenderComponent::StartFadeOut(RenderComponentInstance* record, float fadeSpeed, float band) {
  if (record->fade == 0.0f)
    record->fade = -band;
  else if (record->fade > 0.0f)
    record->fade -= band;
  record->fade_speed = fadeSpeed;
}

void RenderComponent::RefreshInstance(RenderComponentInstance* record, uint16_t direction, const LayerMask& mask,
                                      float fadeSpeed, bool force) {
  if (AppliesTo(direction, mask) && !force) {
    // A record fading out turns into one fading in from the same strength.
    if (record->fade < 0.0f) {
      record->fade += 1.0f;
      record->fade_speed = fadeSpeed;
    }
    return;
  }
  StartFadeOut(record, fadeSpeed, 1.0f);
}

void RenderComponent::FadeOutInstance(RenderComponentInstance* record, float fadeSpeed, bool secondBand) {
  StartFadeOut(record, fadeSpeed, secondBand ? 2.0f : 1.0f);
}

// ---- record lists ----

namespace AnimRecords {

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
    if (component)
      component->FreeInstance(record);
    else
      delete record;
  }
  return list;
}

void FreeList(RenderComponentInstance* list) {
  while (list) {
    RenderComponentInstance* next = list->next;
    if (list->component)
      list->component->FreeInstance(list);
    else
      delete list;
    list = next;
  }
}

RenderComponentInstance* BuildList(const std::vector<RenderComponent*>& components, uint16_t direction,
                                   const LayerMask& mask, float fade, float fadeSpeed) {
  RenderComponentInstance* list = nullptr;
  for (RenderComponent* component : components)
    if (component->AppliesTo(direction, mask))
      list = component->CreateInstance(direction, mask, list, fade, fadeSpeed, nullptr);
  return list;
}

std::vector<RenderComponent*> ApplyingBackToFront(const std::vector<RenderComponent*>& components,
                                                  uint16_t direction, const LayerMask& mask) {
  std::vector<RenderComponent*> out;
  for (auto it = components.rbegin(); it != components.rend(); ++it)
    if ((*it)->AppliesTo(direction, mask)) out.push_back(*it);
  return out;
}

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
    RenderComponentInstance* replacement = v[j]->CreateInstance(direction, mask, successor, 0.0f, fadeSpeed, record);
    if (replacement->replaced_component) replacement->replaced_component->Release();
    replacement->replaced_component = oldComponent;
    record->component = nullptr;
    oldComponent->FreeInstance(record);
    *link = replacement;
    link = &replacement->next;
    i = j + 1;
  }
  for (; i < v.size(); ++i) {
    *link = v[i]->CreateInstance(direction, mask, nullptr, 1.0f, fadeSpeed, nullptr);
    link = &(*link)->next;
  }
  return head;
}

RenderComponentInstance* RefreshList(RenderComponentInstance* list, const std::vector<RenderComponent*>& components,
                                     uint16_t direction, const LayerMask& mask, float fadeTime) {
  const float speed = 1.0f / fadeTime;
  RenderComponentInstance** link = &list;
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    RenderComponent* component = *it;
    RenderComponentInstance* record = *link;
    if (record && record->component == component) {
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

// ---- animation ----

Animation::Animation(std::string name) : DynGroupHelper<Object>(std::move(name)) {
  SetGroupCount(2);
  SetGroup(EVENT_COMPONENTS, &events_);
  SetGroup(RENDER_COMPONENTS, &renders_);
  events_.flags = kHeldSaved;
  renders_.flags = kHeldSaved;
}

Animation::~Animation() { RemoveAllGroups(true); }

AnimObj* Animation::GetAnimObj() { return ParentAnimObj(this); }

VyrGroup Animation::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object* parameter) {
  if (auto* component = Cast<AnimComponent>(object)) {
    Animation* holder = component->FindAnimation();
    if (holder && holder != this) {
      Log(LOG_WARNING, "Can not insert component into multiple animations");
      return VYR_GROUP_NONE;
    }
  }
  if (Cast<RenderComponent>(object)) group = RENDER_COMPONENTS;
  const VyrGroup result = DynGroupHelper<Object>::InsertObject(object, group, flags, parameter);
  if (result == VYR_GROUP_NONE) return VYR_GROUP_NONE;
  if (AnimObj* owner = GetAnimObj()) owner->RebuildInstances();
  return result;
}

int Animation::RemoveObject(Object* object, VyrGroup group, uint32_t flags) {
  const int removed = DynGroupHelper<Object>::RemoveObject(object, group, flags);
  if (removed > 0)
    if (AnimObj* owner = GetAnimObj()) owner->RebuildInstances();
  return removed;
}

bool Animation::Serialize(ObjectSerializator* s) {
  HandOverMembersBackToFront(*this, s);
  return FxRecord::ExactVersion(s, kVersion) && FxRecord::F32(s, length);
}

void Animation::ExpandTrimLength(float d) {
  const float old = length;
  const float now = old + d;
  if (!(now > 0.0f) || d == 0.0f) return;
  length = now;
  std::set<AnimComponent*> visited;
  // Copies: a rescale changes no group, but the lists are walked as they stood.
  const std::vector<RenderComponent*> renders = RenderComponents();
  const std::vector<TimeEventComponent*> events = EventComponents();
  for (RenderComponent* component : renders) component->RescaleTime(now, old, visited);
  for (TimeEventComponent* component : events) component->RescaleTime(now, old, visited);
}

RenderComponentInstance* Animation::BuildInstances(uint16_t direction, const LayerMask& mask) {
  return AnimRecords::BuildList(RenderComponents(), direction, mask, 0.0f, 0.0f);
}

RenderComponentInstance* Animation::CrossFadeInstances(RenderComponentInstance* old, uint16_t direction,
                                                       const LayerMask& mask, float fadeSpeed, bool merge) {
  if (merge)
    return MergeInstances(old, direction, fadeSpeed, mask,
                          AnimRecords::ApplyingBackToFront(RenderComponents(), direction, mask));
  RenderComponentInstance* fresh = AnimRecords::BuildList(RenderComponents(), direction, mask, 1.0f, fadeSpeed);
  if (!old) return fresh;
  RenderComponentInstance* last = old;
  for (RenderComponentInstance* r = old; r; r = r->next) {
    if (r->component) r->component->FadeOutInstance(r, fadeSpeed, true);
    last = r;
  }
  last->next = fresh;
  return old;
}

// ---- layers ----

AnimObjLayer::AnimObjLayer(std::string name) : DynGroupHelper<Object>(std::move(name)) {
  SetGroupCount(2);
  SetGroup(COMPONENTS, &components_);
  SetGroup(LAYERS, &layers_);
  components_.flags = kHeldSaved;
  layers_.flags = kHeldSaved;
}

AnimObjLayer::~AnimObjLayer() { RemoveAllGroups(true); }

AnimObj* AnimObjLayer::GetAnimObj() { return ParentAnimObj(this); }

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
  if (id < 0) return result;
  if (result == LAYERS)
    Cast<AnimObjLayer>(object)->UpdateComponentMasks();
  else if (result == COMPONENTS)
    Cast<AnimComponent>(object)->UpdateLayerMask();
  else if (result == VYR_GROUP_NONE)
    return VYR_GROUP_NONE;
  if (AnimObj* owner = GetAnimObj()) owner->RebuildInstances();
  return result;
}

int AnimObjLayer::RemoveObject(Object* object, VyrGroup group, uint32_t flags) {
  if (!object) return 0;
  StrongRef<Object> hold(object);
  const int removed = DynGroupHelper<Object>::RemoveObject(object, group, flags);
  if (removed > 0) {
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
  if (!s->IsLoading()) UpdateSubtreeMask();
  return FxRecord::ExactVersion(s, kVersion) && s->Serialize32(reinterpret_cast<uint32_t*>(&id), 1) &&
         subtree_mask.Serialize(s) && s->SerializeBools(&enabled_by_default, 1);
}

void AnimObjLayer::SetEnabledByDefault(bool enabled) {
  enabled_by_default = enabled;
  if (AnimObj* owner = GetAnimObj()) owner->UpdateDefaultLayerMask();
}

void AnimObjLayer::AddLayerBits(LayerMask& mask) {
  // Walked with a visited set: a tree read from a file may join layers in a cycle.
  std::vector<AnimObjLayer*> pending{this};
  std::set<AnimObjLayer*> seen;
  while (!pending.empty()) {
    AnimObjLayer* layer = pending.back();
    pending.pop_back();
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

LayerMask AnimObjLayer::UpdateSubtreeMask(std::set<AnimObjLayer*>& visited) {
  // A layer reached again (a tree read from a file may share one) keeps the mask just computed.
  if (!visited.insert(this).second) return subtree_mask;
  subtree_mask.Clear();
  if (id < 0) return subtree_mask;
  subtree_mask.Set(id);
  for (AnimObjLayer* layer : Layers()) subtree_mask |= layer->UpdateSubtreeMask(visited);
  return subtree_mask;
}

void AnimObjLayer::UpdateComponentMasks() {
  std::set<AnimObjLayer*> visited;
  UpdateComponentMasks(visited);
}

void AnimObjLayer::UpdateComponentMasks(std::set<AnimObjLayer*>& visited) {
  if (!visited.insert(this).second) return;
  for (AnimComponent* component : Components()) component->UpdateLayerMask();
  for (AnimObjLayer* layer : Layers()) layer->UpdateComponentMasks(visited);
}

void AnimObjLayer::SetSpritesAlpha(uint8_t alpha) {
  for (AnimComponent* component : Components())
    if (auto* sprite = Cast<SpriteComponent>(component))
      for (auto& key : sprite->color_keys.Keys())
        key.value = Color(key.value.r(), key.value.g(), key.value.b(), alpha);
}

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
  SetDefaultAnimation(nullptr);
  RemoveAllGroups(true);
}

VyrGroup AnimObj::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object* parameter) {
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
    if (candidate >= LayerMask::kBits) {
      Log(LOG_WARNING, "AnimObj: Maximum layers reached...");
      return VYR_GROUP_NONE;
    }
    layer->id = candidate;
  }
  const VyrGroup result = DynGroupHelper<Object>::InsertObject(object, group, flags, parameter);
  if (result == INSTANCES) {
    auto* instance = Cast<AnimObjInstance>(object);
    if (!instance->GetAnimObj())
      instance->SetAnimObj(this);
    else if (instance->GetAnimObj() != this)
      Log(LOG_WARNING, "AnimObj::InsertObject -> Instance assigned to another AnimObj insreted");
  } else if (result == ANIMATIONS && !default_animation) {
    SetDefaultAnimation(Cast<Animation>(object));
  }
  return result;
}

void AnimObj::SetDefaultAnimation(Animation* animation) {
  if (animation && animation->GetAnimObj() != this) {
    Log(LOG_WARNING, "AnimObj - Can't set default anim (must be child anim)");
    return;
  }
  if (animation) animation->AddRef();
  if (default_animation) default_animation->Release();
  default_animation = animation;
}

void AnimObj::RebuildInstances() {
  const std::list<AnimObjInstance*> instances = Instances();
  for (AnimObjInstance* instance : instances) instance->RebuildRenderInstances();
}

void AnimObj::UpdateDefaultLayerMask() {
  default_layer_mask.Clear();
  for (AnimObjLayer* layer : Layers())
    if (layer->IsEnabledByDefault()) default_layer_mask |= layer->UpdateSubtreeMask();
}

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
    s->ReadObjectRef(&loadedDefault_);
  }
  return version < 2 || default_layer_mask.Serialize(s);
}

void AnimObj::AfterLoad() {
  DynGroupHelper<Object>::AfterLoad();
  // The file's default replaces the one the loaded animations' insertion chose. A stream may name
  // any object here: only an animation of this object is taken, else there is none.
  auto* animation = Cast<Animation>(loadedDefault_);
  loadedDefault_ = nullptr;
  SetDefaultAnimation(animation && animation->GetAnimObj() == this ? animation : nullptr);
  std::set<AnimObjLayer*> visited;
  for (AnimObjLayer* layer : Layers()) layer->UpdateComponentMasks(visited);
  UpdateDefaultLayerMask();
}

}  // namespace Vyr
