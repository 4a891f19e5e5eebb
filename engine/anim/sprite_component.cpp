/*
 * Draws a textured sprite from key tracks, with child render components behind and in front of it.
 * Each sprite record owns two lists of child records, and creating, updating, fading, drawing and
 * freeing the record carries on down those lists. The children themselves sit in two groups, and a
 * successful change to these rebuilds the owner's records. Rendering evaluates the tracks, blends
 * them with a replaced sprite while the weight is below 1, and draws back list, texture and front
 * list in that order.
 */
#include "engine/anim/sprite_component.h"

#include <utility>

#include "engine/anim/anim_components.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/fx/effect_adv_inst_obj.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/random_engine.h"

namespace Vyr {

using namespace AnimComponentsShared;

namespace {
// Both child groups hold references on their members and are saved with the component.
constexpr uint32_t kHeldSaved = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
}  // namespace

VYR_CLASS(SpriteComponent, RenderComponent)
VYR_BUILDABLE_FROM_STREAMS(SpriteComponent)

void SpriteComponent::RegisterProperties(CppClass* cls) {
  using S = SpriteComponent;
  cls->AddGroupProperty(new GroupProperty("Back", S::BACK, RenderComponent::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Front", S::FRONT, RenderComponent::StaticClass()));
  cls->AddValueProperty(new GetSetPointerProp<S, Texture>(
      "Texture", 0, Texture::StaticClass(), [](S& s) { return s.GetTexture(); },
      [](S& s, Texture* t) { s.SetTexture(t); }));
  AddMemberField(cls, "Sprite ID Min", &S::sprite_id_min);
  AddMemberField(cls, "Sprite ID Max", &S::sprite_id_max);
  AddMemberField(cls, "Sprite Frame Time", &S::sprite_frame_time);
  AddMemberField(cls, "Sprite Dir Off", &S::sprite_dir_off);
  AddMemberField(cls, "Blend Mode", &S::blend_mode);
}

SpriteComponent::SpriteComponent(std::string name) : DynGroupHelper<RenderComponent>(std::move(name)) {
  SetGroupCount(2);
  // The base works on the two member groups through these pointers, so the group numbers must stay
  // below the count set above.
  SetGroup(BACK, &back_);
  SetGroup(FRONT, &front_);
  back_.flags = kHeldSaved;
  front_.flags = kHeldSaved;
}

// The groups are emptied here because back_ and front_ are destroyed before the base destructor
// runs.
SpriteComponent::~SpriteComponent() {
  RemoveAllGroups(true);
  SetTexture(nullptr);
}

// The AddRef comes first so that setting the texture already held cannot free it.
void SpriteComponent::SetTexture(Texture* texture) {
  if (texture) texture->AddRef();
  if (texture_) texture_->Release();
  texture_ = texture;
}

VyrGroup SpriteComponent::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object* parameter) {
  // A render component has one place among the children of render components, and never below
  // itself: records are made per child, so a shared or circular child would multiply them without end.
  if (Cast<RenderComponent>(object)) {
    // Both checks run before the base insertion, so a refused object leaves the groups and the
    // records untouched.
    if (object->FindParent(nullptr, RenderComponent::StaticClass(), false)) {
      Log(LOG_WARNING, "SpriteComponent: %s is already a child component", object->GetName().c_str());
      return VYR_GROUP_NONE;
    }
    // The walk starts at this component and climbs through its render component parents, so it
    // finds the object whether it is this sprite or one that contains it.
    for (Object* above = this; above; above = above->FindParent(nullptr, RenderComponent::StaticClass(), false))
      if (above == object) {
        Log(LOG_WARNING, "SpriteComponent: %s cannot hold itself", object->GetName().c_str());
        return VYR_GROUP_NONE;
      }
  }
  const VyrGroup result = DynGroupHelper<RenderComponent>::InsertObject(object, group, flags, parameter);
  // Existing records were built from the old set of children, so they are rebuilt, but only when
  // something was really inserted.
  if (result != VYR_GROUP_NONE) RebuildOwnerOf(this);
  return result;
}

int SpriteComponent::RemoveObject(Object* object, VyrGroup group, uint32_t flags) {
  const int removed = DynGroupHelper<RenderComponent>::RemoveObject(object, group, flags);
  if (removed > 0) RebuildOwnerOf(this);
  return removed;
}

bool SpriteComponent::Serialize(ObjectSerializator* s) {
  HandOverMembersBackToFront(*this, s);
  if (!RenderComponent::Serialize(s) || !FxRecord::ExactVersion(s, kVersion)) return false;
  if (!s->Serialize16(&blend_mode, 1) || !s->Serialize16(&sprite_id_min, 1) || !s->Serialize16(&sprite_id_max, 1) ||
      !s->Serialize16(&sprite_dir_off, 1) || !FxRecord::F32(s, sprite_frame_time))
    return false;
  bool present = false;
  std::string name;
  if (!NamedResource(s, texture_, present, name)) return false;
  if (s->IsLoading() && present) {
    // The manager's stand-in for a file it cannot load is no texture of this component.
    SetTexture(TextureManager::FindTexture(name));
  }
  // The tracks follow in a fixed order, and the first failure stops the rest.
  return position_keys.Serialize(s) && rotation_keys.Serialize(s) && scale_keys.Serialize(s) &&
         color_keys.Serialize(s);
}

void SpriteComponent::RescaleTime(float newLength, float oldLength, std::set<AnimComponent*>& visited) {
  // A component already visited in this pass is skipped, since a second scaling would shift its
  // keys again.
  if (!visited.insert(this).second) return;
  if (oldLength > 0.0f && newLength > 0.0f) {
    // Keys are fractions of the length, so they scale by old over new. Going from 2 to 4 gives
    // 0.5: a key at 0.8 moves to 0.4 and stays at 1.6 in absolute time. A length that is not
    // positive leaves the keys alone, but the children are still visited.
    const float factor = oldLength / newLength;
    position_keys.ScaleTimes(factor);
    rotation_keys.ScaleTimes(factor);
    scale_keys.ScaleTimes(factor);
    color_keys.ScaleTimes(factor);
  }
  for (RenderComponent* child : Back()) child->RescaleTime(newLength, oldLength, visited);
  for (RenderComponent* child : Front()) child->RescaleTime(newLength, oldLength, visited);
}

RenderComponentInstance* SpriteComponent::CreateInstance(uint16_t direction, const LayerMask& mask,
                                                         RenderComponentInstance* next, float fade, float fadeSpeed,
                                                         RenderComponentInstance* replaced) {
  auto* record = new SpriteComponentInstance;
  InitRecord(record, next, fade, fadeSpeed);
  // Without a replaced sprite record, the child lists are built afresh with the fade of this
  // record.
  if (!replaced || !Cast<SpriteComponent>(replaced->component)) {
    record->back = AnimRecords::BuildList(Back(), direction, mask, fade, fadeSpeed);
    record->front = AnimRecords::BuildList(Front(), direction, mask, fade, fadeSpeed);
    return record;
  }
  // A merge by name: the children carry on from the replaced sprite's children.
  auto* old = static_cast<SpriteComponentInstance*>(replaced);
  record->back = AnimRecords::MergeList(old->back, direction, fadeSpeed, mask,
                                        AnimRecords::ApplyingBackToFront(Back(), direction, mask));
  record->front = AnimRecords::MergeList(old->front, direction, fadeSpeed, mask,
                                         AnimRecords::ApplyingBackToFront(Front(), direction, mask));
  // The child records now belong to the new record. Clearing the old pointers keeps them from
  // being freed again along with the replaced one.
  old->back = nullptr;
  old->front = nullptr;
  return record;
}

// Child lists go first, as the record is their owner. ReleaseRecord may drop the last reference to
// this component, so only the local pointer is used after it.
void SpriteComponent::FreeInstance(RenderComponentInstance* record) {
  if (!record) return;
  auto* sprite = static_cast<SpriteComponentInstance*>(record);
  AnimRecords::FreeList(sprite->back);
  AnimRecords::FreeList(sprite->front);
  sprite->back = sprite->front = nullptr;
  ReleaseRecord(record);
  delete sprite;
}

bool SpriteComponent::UpdateInstance(RenderComponentInstance* record, float dt, uint16_t direction, float time,
                                     float previousTime, float weight) {
  // A finished fade-out skips the children, because the caller then frees the record together with
  // its lists.
  if (StepFade(record, dt)) return true;
  auto* sprite = static_cast<SpriteComponentInstance*>(record);
  // The returned head replaces the old one, since updating can change which record comes first.
  sprite->back = AnimRecords::UpdateList(sprite->back, direction, dt, time, previousTime, weight);
  sprite->front = AnimRecords::UpdateList(sprite->front, direction, dt, time, previousTime, weight);
  return false;
}

void SpriteComponent::RefreshInstance(RenderComponentInstance* record, uint16_t direction, const LayerMask& mask,
                                      float fadeSpeed, bool force) {
  auto* sprite = static_cast<SpriteComponentInstance*>(record);
  if (AppliesTo(direction, mask) && !force) {
    // The same turn from fading out to fading in as in the base class: -0.4 becomes 0.6.
    if (record->fade < 0.0f) {
      record->fade += 1.0f;
      record->fade_speed = fadeSpeed;
    }
    // The children fade at the sprite's speed.
    if (!Back().empty())
      sprite->back = AnimRecords::RefreshList(sprite->back, Back(), direction, mask, 1.0f / fadeSpeed);
    if (!Front().empty())
      sprite->front = AnimRecords::RefreshList(sprite->front, Front(), direction, mask, 1.0f / fadeSpeed);
    return;
  }
  // The record no longer applies or is forced out, so its children fade out along with it at the
  // same speed, in the first band.
  StartFadeOut(record, fadeSpeed, 1.0f);
  for (RenderComponentInstance* list : {sprite->back, sprite->front})
    for (RenderComponentInstance* child = list; child; child = child->next)
      if (child->component) child->component->FadeOutInstance(child, fadeSpeed, false);
}

// The children get the same band as the sprite, so that they finish with it.
void SpriteComponent::FadeOutInstance(RenderComponentInstance* record, float fadeSpeed, bool secondBand) {
  StartFadeOut(record, fadeSpeed, secondBand ? 2.0f : 1.0f);
  auto* sprite = static_cast<SpriteComponentInstance*>(record);
  for (RenderComponentInstance* list : {sprite->back, sprite->front})
    for (RenderComponentInstance* child = list; child; child = child->next)
      if (child->component) child->component->FadeOutInstance(child, fadeSpeed, secondBand);
}

void SpriteComponent::Render(VyrTime context, uint16_t direction, float time, float previousTime, float weight,
                             RenderComponentInstance* record, Color color) {
  const float t = record->TimeOf(time, previousTime);
  // Outside its normalized range the sprite draws nothing, and neither do its children.
  if (t < 0.0f || t > 1.0f) return;
  Point2D<float> p = position_keys.Evaluate(t);
  float r = rotation_keys.Evaluate(t);
  Point2D<float> k = scale_keys.Evaluate(t);
  Color col = Color::Modulate(color, color_keys.Evaluate(t));
  if (record->replaced_component) {
    // At full weight the blend is over for good: the reference to the replaced component is
    // dropped, and later frames skip this block.
    if (weight >= 1.0f) {
      record->replaced_component->Release();
      record->replaced_component = nullptr;
    } else if (auto* old = Cast<SpriteComponent>(record->replaced_component)) {
      // Weight 0 shows the old sprite and weight 1 the new one: between x = 0 and x = 8, a weight
      // of 0.25 gives 2. A replaced component of another type is not blended.
      p = AnimKeyValue::Lerp(old->position_keys.Evaluate(previousTime), p, weight);
      r = AnimKeyValue::Lerp(old->rotation_keys.Evaluate(previousTime), r, weight);
      k = AnimKeyValue::Lerp(old->scale_keys.Evaluate(previousTime), k, weight);
      col = AnimKeyValue::Lerp(Color::Modulate(color, old->color_keys.Evaluate(t)), col, weight);
    }
  }
  // The fade strength goes into this sprite's own colour only. Child records carry their own fade,
  // so the children are handed the unscaled colour below.
  col = Color::ScaleAlpha(col, record->Strength());
  auto* sprite = static_cast<SpriteComponentInstance*>(record);
  // With no child records, the placement goes straight into the draw call and the transform is
  // left alone.
  if (!sprite->back && !sprite->front) {
    if (texture_) {
      DX8::SetBlendMode(blend_mode);
      texture_->DrawEx(sprite_id_min, p.x, p.y, r, k.x, k.y, 0.0f, col.argb);
    }
    return;
  }
  // The children are drawn in the sprite's frame, with the colour this record received.
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Translate(p.x, p.y);
  DX8::Scale(k.x, k.y);
  // The angle is negated for the transform, while DrawEx above takes it as it stands. Both paths
  // must turn the sprite the same way.
  DX8::Rotate(0.0f, 0.0f, -r);
  // Children receive t, the sprite's own evaluated time, in place of the time passed in.
  for (RenderComponentInstance* child = sprite->back; child; child = child->next)
    if (child->component) child->component->Render(context, direction, t, previousTime, weight, child, color);
  if (texture_) {
    DX8::SetBlendMode(blend_mode);
    texture_->Draw(sprite_id_min, 0.0f, 0.0f, 0.0f, col.argb);
  }
  for (RenderComponentInstance* child = sprite->front; child; child = child->next)
    if (child->component) child->component->Render(context, direction, t, previousTime, weight, child, color);
  // Without this, whatever is drawn next would still be placed in the sprite's frame.
  DX8::SetTransform(saved);
}

// Only this sprite's own tracks are reset; the children keep theirs.
void SpriteComponent::ResetKeys() {
  position_keys.Reset();
  rotation_keys.Reset();
  scale_keys.Reset();
  color_keys.Reset();
}

// Recurses without a visited set, which works because InsertObject refuses shared and circular
// children.
void SpriteComponent::CopyKeys(float from, float to, float start) {
  for (RenderComponent* child : Back()) child->CopyKeys(from, to, start);
  for (RenderComponent* child : Front()) child->CopyKeys(from, to, start);
  position_keys.CopyKeys(from, to, start);
  rotation_keys.CopyKeys(from, to, start);
  scale_keys.CopyKeys(from, to, start);
  color_keys.CopyKeys(from, to, start);
}

}  // namespace Vyr
