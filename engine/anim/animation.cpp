/*
 * Holds an animation's event and render components in two groups and turns the render components
 * into linked lists of instances. A successful insert or removal makes the owning animation
 * object, if there is one, rebuild its instances. BuildInstances starts a list from nothing, while
 * CrossFadeInstances carries a running list over by merging or by fading. ExpandTrimLength changes
 * the length together with the component times; writing the length field alone leaves those times
 * untouched.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/anim/anim_component.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/render_component.h"
#include "engine/anim/sprite_component.h"
#include "engine/anim/time_event_component.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/fx_record.h"

namespace Vyr {

using namespace AnimObjShared;

VYR_CLASS(Animation, Object, IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(Animation)

void Animation::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(
      new GroupProperty("Event Components", Animation::EVENT_COMPONENTS, TimeEventComponent::StaticClass()));
  cls->AddGroupProperty(
      new GroupProperty("Render Components", Animation::RENDER_COMPONENTS, RenderComponent::StaticClass()));
  AddMemberField(cls, "Anim Length", &Animation::length);
  // Works as a command, not a stored value: it reads as 0 and adds whatever is written to the
  // length. Writing 0.5 twice to a length of 1 gives 2.
  cls->AddValueProperty(new GetSetMemberProp<Animation, float>(
      "Expand/Trim Length", 0, [](Animation&) { return 0.0f; },
      [](Animation& a, const float& d) { a.ExpandTrimLength(d); }));
}

Animation::Animation(std::string name) : DynGroupHelper<Object>(std::move(name)) {
  SetGroupCount(2);
  SetGroup(EVENT_COMPONENTS, &events_);
  SetGroup(RENDER_COMPONENTS, &renders_);
  events_.flags = kHeldSaved;
  renders_.flags = kHeldSaved;
}

// The two groups are members and are destroyed before the base class, so they are emptied here
// while they still exist.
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
  // Overrides the caller's group, so a render component can't land among the events.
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
  // Written as a negation so that a NaN result is refused too. With a length of 2, a d of -2 gives
  // 0 and changes nothing.
  if (!(now > 0.0f) || d == 0.0f) return;
  length = now;
  // One set is shared by both loops, so the record of visited components carries over from the
  // render list to the event list.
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
  // The old instances stay at the head and the fresh ones are hooked on behind them, so both are
  // in the list during the fade. The walk also finds the tail, and it reads next after the fade
  // call, so that call must leave the node alive.
  for (RenderComponentInstance* r = old; r; r = r->next) {
    if (r->component) r->component->FadeOutInstance(r, fadeSpeed, true);
    last = r;
  }
  last->next = fresh;
  return old;
}

}  // namespace Vyr
