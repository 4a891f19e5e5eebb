/*
 * Plays one animation of a bound object: it keeps the normalized time, the direction, the layer
 * mask and a list of render records. The setters choose the animation and build or merge the
 * records; Update advances the times and the records' fades, and Render draws the records in list
 * order. During a cross-fade the list holds records of both animations, and previous_ stays held
 * until the progress reaches 1. The object, the current animation and the previous one are each
 * held by a reference that is released when the pointer is replaced or the instance dies.
 */
#include "engine/anim/anim_obj_instance.h"

#include <vector>

#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/animation.h"
#include "engine/anim/render_component.h"
#include "engine/anim/time_event_component.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/fx_record.h"
#include "engine/render/transform.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/missing_resources.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/root.h"
#include "engine/storage/save_file.h"
#include "engine/storage/serializator.h"
#include "engine/storage/vector_file.h"

namespace Vyr {

// Its address marks the event kind; the value 0 is not used.
const char AnimFinishedEvent::kKind = 0;

void AnimObjInstance::RegisterProperties(CppClass* cls) {
  using I = AnimObjInstance;
  // The object's group of the instances registered with it; the object's registration cannot name
  // this class while it is being made.
  AnimObj::StaticClass()->AddGroupProperty(new GroupProperty("Instances", AnimObj::INSTANCES, cls));
  // Object, animation and direction go through their setters, because references and render
  // records must change with them. Speed, scale, rotation and colour are read afresh on every
  // update or draw, so they are exposed as plain fields.
  cls->AddValueProperty(new GetSetPointerProp<I, AnimObj>(
      "AnimObj Ptr", 0, AnimObj::StaticClass(), [](I& i) { return i.GetAnimObj(); },
      [](I& i, AnimObj* o) { i.SetAnimObj(o); }));
  cls->AddValueProperty(new GetSetPointerProp<I, Animation>(
      "Cur Animation", 0, Animation::StaticClass(), [](I& i) { return i.GetCurrentAnimation(); },
      [](I& i, Animation* a) { i.SetCurrentAnimation(a); }));
  AddMemberField(cls, "Playback Speed", &I::playback_speed);
  cls->AddValueProperty(new GetSetMemberProp<I, Point3D<float>>(
      "Position", 0, [](I& i) { return i.GetPosition(); }, [](I& i, const Point3D<float>& p) { i.SetPosition(p); }));
  AddMemberField(cls, "Scale", &I::scale);
  AddMemberField(cls, "Rotation", &I::rotation);
  AddMemberField(cls, "Color", &I::color);
  cls->AddValueProperty(new GetSetMemberProp<I, uint16_t>(
      "Cur. Dir", 0, [](I& i) { return i.GetDirection(); }, [](I& i, const uint16_t& d) { i.SetDirection(d); }));
}

VYR_CLASS(AnimObjInstance, AppObject, IDuplicatable, IPositionable)

// ---- the instance ----

AnimObjInstance::AnimObjInstance(std::string name) : AppObject(std::move(name)) {}

// The records go first: FreeList works through their components, so it runs while the animations
// are still held.
AnimObjInstance::~AnimObjInstance() {
  ClearRenderInstances();
  ReleasePrevious();
  if (current_) current_->Release();
  current_ = nullptr;
  if (anim_obj_) anim_obj_->Release();
  anim_obj_ = nullptr;
}

void AnimObjInstance::ReleasePrevious() {
  if (previous_) previous_->Release();
  previous_ = nullptr;
}

// The member is emptied before the list is freed, so code reached during the freeing finds no
// half-freed list.
void AnimObjInstance::ClearRenderInstances() {
  RenderComponentInstance* list = render_instances_;
  render_instances_ = nullptr;
  AnimRecords::FreeList(list);
}

// Drops every record, including those still fading, and builds new ones for the current animation
// only. Without a current animation the list stays empty.
void AnimObjInstance::RebuildRenderInstances() {
  ClearRenderInstances();
  if (current_) render_instances_ = current_->BuildInstances(direction_, layer_mask);
}

// The new animation gets its reference before the old one is released. Null leaves the instance
// with no animation and no records. previous_ and the cross-fade progress are not touched here.
void AnimObjInstance::Restart(Animation* animation) {
  ClearRenderInstances();
  if (animation) {
    render_instances_ = animation->BuildInstances(direction_, layer_mask);
    animation->AddRef();
  }
  if (current_) current_->Release();
  current_ = animation;
  time = 0.0f;
}

// The new object is referenced before the old one is released, so binding the same object again
// cannot free it in between. Null drops the binding only: the current animation keeps running on
// its own reference, and the layer mask stays.
void AnimObjInstance::SetAnimObj(AnimObj* object) {
  if (object) object->AddRef();
  if (anim_obj_) anim_obj_->Release();
  anim_obj_ = object;
  if (!object) return;
  layer_mask = object->default_layer_mask;
  Animation* animation = object->GetDefaultAnimation();
  if (animation == current_) return;
  Restart(animation);
}

void AnimObjInstance::SetCurrentAnimation(Animation* animation) {
  if (animation != current_) Restart(animation);
}

// With no fade time, or with nothing to fade from or to, this is a plain restart. The negated
// comparison also sends a NaN fade time that way, so the division below gets a positive number.
void AnimObjInstance::SetAnimation(Animation* animation, float fadeTime, bool merge) {
  if (animation == current_) return;
  if (!(fadeTime > 0.0f) || !animation || !current_) {
    // A running cross-fade's older animation is left to finish.
    Restart(animation);
    return;
  }
  // Only two animations can fade at a time. If A is fading into B when C starts, A's records (fade
  // below -1) are removed here and B becomes the one being replaced.
  if (previous_) {
    ReleasePrevious();
    // The records of the animation that was being replaced go at once.
    RenderComponentInstance** link = &render_instances_;
    while (RenderComponentInstance* record = *link) {
      if (record->fade < -1.0f) {
        *link = record->next;
        // Cut from the list first, so that FreeList frees this record and not the rest of the
        // chain.
        record->next = nullptr;
        AnimRecords::FreeList(record);
      } else {
        link = &record->next;
      }
    }
  }
  // The old time must be saved before time is reset, since the replaced animation goes on from
  // there. The reference held by current_ passes to previous_ without a count change; only the new
  // animation needs AddRef.
  previous_time = time;
  previous_ = current_;
  animation->AddRef();
  current_ = animation;
  cross_fade_progress = 0.0f;
  time = 0.0f;
  // Progress per second: a fade of 0.5 seconds gives a speed of 2.
  cross_fade_speed = 1.0f / fadeTime;
  render_instances_ = animation->CrossFadeInstances(render_instances_, direction_, layer_mask, cross_fade_speed, merge);
}

void AnimObjInstance::SetAnimationByName(const std::string& name, float fadeTime, bool merge) {
  if (!anim_obj_) return;
  if (Animation* animation = anim_obj_->FindAnimation(name)) SetAnimation(animation, fadeTime, merge);
}

void AnimObjInstance::SetLayerEnabled(uint8_t id, bool enabled, float fadeTime) {
  if (layer_mask.Test(id) == enabled) return;
  if (enabled)
    layer_mask.Set(id);
  else
    layer_mask.Reset(id);
  // With a fade the existing list is handed over and the returned one replaces it; otherwise all
  // records are built anew at once.
  if (fadeTime > 0.0f && current_)
    render_instances_ = current_->RefreshInstances(render_instances_, direction_, layer_mask, fadeTime);
  else
    RebuildRenderInstances();
}

// Records are picked for a direction when they are built, so a new direction needs a new list. A
// progress of 1 makes the weight 1, and time is kept, so the animation goes on from the same
// point.
void AnimObjInstance::SetDirection(uint16_t direction) {
  direction_ = direction;
  ReleasePrevious();
  cross_fade_progress = 1.0f;
  RebuildRenderInstances();
}

// Two parabolas that meet at one half: progress 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives
// 0.875.
float AnimObjInstance::CrossFadeWeight() const {
  const float p = cross_fade_progress;
  if (p >= 1.0f) return 1.0f;
  const float q = 2.0f * p;
  if (q < 1.0f) return 0.5f * q * q;
  return -0.5f * ((q - 1.0f) * (q - 3.0f) - 1.0f);
}

int AnimObjInstance::Update(VyrTime dt) {
  if (playing && current_) {
    const float old = time;
    // Time is a fraction of the animation's length: 0.1 seconds of a 2 second animation at speed 1
    // adds 0.05.
    time = old + dt / current_->length * playback_speed;
    // A copy: firing may change what the animation holds.
    const std::vector<TimeEventComponent*> events = current_->EventComponents();
    // The window excludes the old time and includes the new one, so an event lying exactly on a
    // frame's end time fires in that frame and not again in the next.
    for (TimeEventComponent* event : events)
      if (old < event->event_time && event->event_time <= time && event->AppliesTo(direction_, layer_mask))
        event->Fire();
    if (time >= 1.0f) {
      switch (play_mode) {
        case LOOP:
          // The overshoot is kept: 1.05 becomes 0.05, so the loop does not lose time.
          time -= 1.0f;
          break;
        case HOLD:
          time = 1.0f;
          playing = false;
          break;
        case REWIND:
          time = 0.0f;
          playing = false;
          break;
        case HOLD_AND_NOTIFY: {
          time = 1.0f;
          playing = false;
          // The event lives on the stack and carries a plain pointer, so receivers may use it only
          // during the call. This path returns the parents' result at once; the cross-fade and the
          // records are not advanced in this call.
          AnimFinishedEvent event;
          event.animation = current_;
          return SendEventToParents(&event);
        }
        default:
          break;
      }
    }
    if (previous_) {
      // Progress runs in seconds and ignores playback_speed, while the replaced animation's time
      // is scaled by its own length and by that speed.
      cross_fade_progress += dt * cross_fade_speed;
      if (cross_fade_progress >= 1.0f) {
        ReleasePrevious();
        cross_fade_progress = 1.0f;
      } else {
        previous_time += dt / previous_->length * playback_speed;
        // The animation being replaced always loops.
        if (previous_time >= 1.0f) previous_time -= 1.0f;
      }
    }
  }
  // Runs even when not playing, so layer fades go on while the animation stands still. The head
  // may be a record that gets unlinked, hence the assignment.
  render_instances_ =
      AnimRecords::UpdateList(render_instances_, direction_, dt, time, previous_time, CrossFadeWeight());
  return 1;
}

// Each component gets both times and the weight, as the list may mix records of two animations.
// The transform is restored at the end so that it does not reach later drawing; position.z has no
// part in it.
int AnimObjInstance::Render(VyrTime context) {
  if (!current_) return 1;
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Translate(position.x, position.y);
  DX8::Scale(scale.x, scale.y);
  DX8::Rotate(0.0f, 0.0f, rotation);
  const float weight = CrossFadeWeight();
  for (RenderComponentInstance* record = render_instances_; record; record = record->next)
    if (record->component)
      record->component->Render(context, direction_, time, previous_time, weight, record, color);
  DX8::SetTransform(saved);
  return 1;
}

bool AnimObjInstance::Serialize(ObjectSerializator* s) {
  using FxRecord::F32;
  // Saving writes the current version; loading replaces it with the stored one and rejects
  // anything outside 1 to kVersion.
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version < 1 || version > kVersion) return false;
  bool ok = s->Serialize16(&direction_, 1) && s->SerializeBytes(&play_mode, 1) && s->SerializeBools(&playing, 1) &&
            layer_mask.Serialize(s) && s->Serialize32(&color.argb, 1) && F32(s, rotation);
  if (!ok) return false;
  if (version == 2) {
    ok = F32(s, scale.x) && F32(s, scale.y);
  } else {
    // Version 1 stored a single scale for both axes.
    ok = F32(s, scale.x);
    scale.y = scale.x;
  }
  if (!ok || !F32(s, position.x) || !F32(s, position.y) || !F32(s, position.z) || !F32(s, playback_speed) ||
      !F32(s, time))
    return false;
  // The object and the animation are stored by name, each behind a flag that says whether a name
  // follows. A running cross-fade is not stored.
  bool hasObject = anim_obj_ != nullptr;
  std::string objectName = anim_obj_ ? anim_obj_->GetName() : std::string();
  if (!s->SerializeBools(&hasObject, 1) || (hasObject && !s->SerializeString(objectName))) return false;
  bool hasAnimation = current_ != nullptr;
  std::string animationName = current_ ? current_->GetName() : std::string();
  if (!s->SerializeBools(&hasAnimation, 1) || (hasAnimation && !s->SerializeString(animationName))) return false;
  if (!s->IsLoading()) return true;
  // Binding restarts the default animation with the object's default layers.
  if (hasObject) SetAnimObj(AnimObjManager::Instance()->GetAnimObj(objectName, false));
  // The object must be bound first, because the name is looked up in it. A name it does not have
  // leaves the default animation in place; a record without an animation clears it.
  if (hasAnimation)
    SetAnimationByName(animationName, 0.0f, false);
  else
    SetCurrentAnimation(nullptr);
  return true;
}

}  // namespace Vyr
