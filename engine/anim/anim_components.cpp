#include "engine/anim/anim_components.h"

#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_sink.h"
#include "engine/core/saturate.h"
#include "engine/fx/fx_record.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/random_engine.h"

namespace Vyr {

namespace {

constexpr uint32_t kHeldSaved = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;

// A byte flag and, when set, the resource's name. `name` holds what was read.
bool NamedResource(ObjectSerializator* s, Object* resource, bool& present, std::string& name) {
  present = resource != nullptr;
  name = resource ? resource->GetName() : std::string();
  return s->SerializeBools(&present, 1) && (!present || s->SerializeString(name));
}

// A uniform value in [0, 1) from the visual generator: only what is heard varies by it.
float Uniform() { return static_cast<float>(VisualRandomEngine().Next() * (1.0 / 4294967296.0)); }

void RebuildOwnerOf(AnimComponent* component) {
  if (Animation* animation = component->FindAnimation())
    if (AnimObj* owner = animation->GetAnimObj()) owner->RebuildInstances();
}

}  // namespace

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

void ParticleComponent::RegisterProperties(CppClass* cls) {
  using P = ParticleComponent;
  cls->AddValueProperty(new GetSetPointerProp<P, ParticleEffect>(
      "Effect", 0, ParticleEffect::StaticClass(), [](P& p) { return p.GetEffect(); },
      [](P& p, ParticleEffect* e) { p.SetEffect(e); }));
}

void SoundComponent::RegisterProperties(CppClass* cls) {
  using S = SoundComponent;
  cls->AddValueProperty(new GetSetPointerProp<S, Sound>(
      "Sound", 0, Sound::StaticClass(), [](S& s) { return s.GetSound(); }, [](S& s, Sound* v) { s.SetSound(v); }));
  AddMemberField(cls, "Min Gain", &S::min_gain);
  AddMemberField(cls, "Max Gain", &S::max_gain);
  AddMemberField(cls, "Min Pitch", &S::min_pitch);
  AddMemberField(cls, "Max Pitch", &S::max_pitch);
  AddMemberField(cls, "Volume Group", &S::volume_group);
}

VYR_CLASS(SpriteComponent, RenderComponent)
VYR_BUILDABLE_FROM_STREAMS(SpriteComponent)
VYR_CLASS(ParticleComponent, RenderComponent)
VYR_BUILDABLE_FROM_STREAMS(ParticleComponent)
VYR_CLASS(SoundComponent, TimeEventComponent)
VYR_BUILDABLE_FROM_STREAMS(SoundComponent)

// ---- sprite ----

SpriteComponent::SpriteComponent(std::string name) : DynGroupHelper<RenderComponent>(std::move(name)) {
  SetGroupCount(2);
  SetGroup(BACK, &back_);
  SetGroup(FRONT, &front_);
  back_.flags = kHeldSaved;
  front_.flags = kHeldSaved;
}

SpriteComponent::~SpriteComponent() {
  RemoveAllGroups(true);
  SetTexture(nullptr);
}

void SpriteComponent::SetTexture(Texture* texture) {
  if (texture) texture->AddRef();
  if (texture_) texture_->Release();
  texture_ = texture;
}

VyrGroup SpriteComponent::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object* parameter) {
  // A render component has one place among the children of render components, and never below
  // itself: records are made per child, so a shared or circular child would multiply them without end.
  if (Cast<RenderComponent>(object)) {
    if (object->FindParent(nullptr, RenderComponent::StaticClass(), false)) {
      Log(LOG_WARNING, "SpriteComponent: %s is already a child component", object->GetName().c_str());
      return VYR_GROUP_NONE;
    }
    for (Object* above = this; above; above = above->FindParent(nullptr, RenderComponent::StaticClass(), false))
      if (above == object) {
        Log(LOG_WARNING, "SpriteComponent: %s cannot hold itself", object->GetName().c_str());
        return VYR_GROUP_NONE;
      }
  }
  const VyrGroup result = DynGroupHelper<RenderComponent>::InsertObject(object, group, flags, parameter);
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
    Texture* loaded = TextureManager::Get()->GetTexture(name, false);
    // The manager's stand-in for a file it cannot load is no texture of this component.
    SetTexture(loaded == Texture::PeekNullTexture() ? nullptr : loaded);
  }
  return position_keys.Serialize(s) && rotation_keys.Serialize(s) && scale_keys.Serialize(s) &&
         color_keys.Serialize(s);
}

void SpriteComponent::RescaleTime(float newLength, float oldLength, std::set<AnimComponent*>& visited) {
  if (!visited.insert(this).second) return;
  if (oldLength > 0.0f && newLength > 0.0f) {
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
  old->back = nullptr;
  old->front = nullptr;
  return record;
}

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
  if (StepFade(record, dt)) return true;
  auto* sprite = static_cast<SpriteComponentInstance*>(record);
  sprite->back = AnimRecords::UpdateList(sprite->back, direction, dt, time, previousTime, weight);
  sprite->front = AnimRecords::UpdateList(sprite->front, direction, dt, time, previousTime, weight);
  return false;
}

void SpriteComponent::RefreshInstance(RenderComponentInstance* record, uint16_t direction, const LayerMask& mask,
                                      float fadeSpeed, bool force) {
  auto* sprite = static_cast<SpriteComponentInstance*>(record);
  if (AppliesTo(direction, mask) && !force) {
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
  StartFadeOut(record, fadeSpeed, 1.0f);
  for (RenderComponentInstance* list : {sprite->back, sprite->front})
    for (RenderComponentInstance* child = list; child; child = child->next)
      if (child->component) child->component->FadeOutInstance(child, fadeSpeed, false);
}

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
  if (t < 0.0f || t > 1.0f) return;
  Point2D<float> p = position_keys.Evaluate(t);
  float r = rotation_keys.Evaluate(t);
  Point2D<float> k = scale_keys.Evaluate(t);
  Color col = Color::Modulate(color, color_keys.Evaluate(t));
  if (record->replaced_component) {
    if (weight >= 1.0f) {
      record->replaced_component->Release();
      record->replaced_component = nullptr;
    } else if (auto* old = Cast<SpriteComponent>(record->replaced_component)) {
      p = AnimKeyValue::Lerp(old->position_keys.Evaluate(previousTime), p, weight);
      r = AnimKeyValue::Lerp(old->rotation_keys.Evaluate(previousTime), r, weight);
      k = AnimKeyValue::Lerp(old->scale_keys.Evaluate(previousTime), k, weight);
      col = AnimKeyValue::Lerp(Color::Modulate(color, old->color_keys.Evaluate(t)), col, weight);
    }
  }
  col = Color::ScaleAlpha(col, record->Strength());
  auto* sprite = static_cast<SpriteComponentInstance*>(record);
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
  DX8::Rotate(0.0f, 0.0f, -r);
  for (RenderComponentInstance* child = sprite->back; child; child = child->next)
    if (child->component) child->component->Render(context, direction, t, previousTime, weight, child, color);
  if (texture_) {
    DX8::SetBlendMode(blend_mode);
    texture_->Draw(sprite_id_min, 0.0f, 0.0f, 0.0f, col.argb);
  }
  for (RenderComponentInstance* child = sprite->front; child; child = child->next)
    if (child->component) child->component->Render(context, direction, t, previousTime, weight, child, color);
  DX8::SetTransform(saved);
}

void SpriteComponent::ResetKeys() {
  position_keys.Reset();
  rotation_keys.Reset();
  scale_keys.Reset();
  color_keys.Reset();
}

void SpriteComponent::CopyKeys(float from, float to, float start) {
  for (RenderComponent* child : Back()) child->CopyKeys(from, to, start);
  for (RenderComponent* child : Front()) child->CopyKeys(from, to, start);
  position_keys.CopyKeys(from, to, start);
  rotation_keys.CopyKeys(from, to, start);
  scale_keys.CopyKeys(from, to, start);
  color_keys.CopyKeys(from, to, start);
}

// ---- particles ----

ParticleComponent::ParticleComponent(std::string name) : RenderComponent(std::move(name)) {}

ParticleComponent::~ParticleComponent() {
  if (effect_) effect_->Release();
}

void ParticleComponent::SetEffect(ParticleEffect* effect) {
  if (effect) effect->AddRef();
  if (effect_) effect_->Release();
  effect_ = effect;
  RebuildOwnerOf(this);
}

bool ParticleComponent::Serialize(ObjectSerializator* s) {
  if (!RenderComponent::Serialize(s) || !FxRecord::ExactVersion(s, kVersion)) return false;
  bool present = false;
  std::string name;
  if (!NamedResource(s, effect_, present, name)) return false;
  if (s->IsLoading() && present) {
    if (effect_) effect_->Release();
    effect_ = EffectManager::Get()->GetEffect(name, true);
  }
  return position_keys.Serialize(s) && rotation_keys.Serialize(s) && scale_keys.Serialize(s) &&
         alpha_keys.Serialize(s);
}

RenderComponentInstance* ParticleComponent::CreateInstance(uint16_t, const LayerMask&, RenderComponentInstance* next,
                                                           float fade, float fadeSpeed,
                                                           RenderComponentInstance* replaced) {
  auto* record = new ParticleComponentInstance;
  InitRecord(record, next, fade, fadeSpeed);
  if (!effect_) return record;
  if (replaced && Cast<ParticleComponent>(replaced->component)) {
    // A merge by name: the running particles carry on when the effect is the same.
    auto* old = static_cast<ParticleComponentInstance*>(replaced);
    if (old->effect_instance && old->effect_instance->GetEffect() == effect_) {
      record->effect_instance = old->effect_instance;
      old->effect_instance = nullptr;
    }
    return record;
  }
  auto* instance = new EffectInstObj("anim_inst", {100.0f, 100.0f, 0.0f});
  instance->AddRef();
  effect_->InsertObject(instance, VYR_GROUP_DEFAULT);
  record->effect_instance = instance;
  return record;
}

void ParticleComponent::FreeInstance(RenderComponentInstance* record) {
  if (!record) return;
  auto* particles = static_cast<ParticleComponentInstance*>(record);
  if (EffectInstObj* instance = particles->effect_instance) {
    particles->effect_instance = nullptr;
    if (ParticleEffect* effect = instance->GetEffect()) effect->RemoveObject(instance, ParticleEffect::INSTANCES);
    instance->Release();
  }
  ReleaseRecord(record);
  delete particles;
}

bool ParticleComponent::UpdateInstance(RenderComponentInstance* record, float dt, uint16_t, float time,
                                       float previousTime, float weight) {
  if (StepFade(record, dt)) return true;
  auto* particles = static_cast<ParticleComponentInstance*>(record);
  const float t = record->TimeOf(time, previousTime);
  if (t < 0.0f || t > 1.0f || !particles->effect_instance) return false;
  Point2D<float> p = position_keys.Evaluate(t);
  float r = rotation_keys.Evaluate(t);
  float k = scale_keys.Evaluate(t);
  if (record->replaced_component) {
    if (weight >= 1.0f) {
      record->replaced_component->Release();
      record->replaced_component = nullptr;
    } else if (auto* old = Cast<ParticleComponent>(record->replaced_component)) {
      p = AnimKeyValue::Lerp(old->position_keys.Evaluate(previousTime), p, weight);
      r = AnimKeyValue::Lerp(old->rotation_keys.Evaluate(previousTime), r, weight);
      k = AnimKeyValue::Lerp(old->scale_keys.Evaluate(previousTime), k, weight);
    }
  }
  EffectInstObj* instance = particles->effect_instance;
  instance->SetPosition({p.x, p.y, 0.0f});
  instance->rotation = r;
  instance->scale = {k, k};
  instance->Update(dt);
  return false;
}

void ParticleComponent::Render(VyrTime context, uint16_t, float time, float previousTime, float weight,
                               RenderComponentInstance* record, Color color) {
  auto* particles = static_cast<ParticleComponentInstance*>(record);
  const float t = record->TimeOf(time, previousTime);
  if (t < 0.0f || t > 1.0f || !particles->effect_instance) return;
  const int a = color.a();
  int v = (alpha_keys.Evaluate(t) * a) >> 8;
  if (auto* old = Cast<ParticleComponent>(record->replaced_component)) {
    const int o = (old->alpha_keys.Evaluate(t) * a) >> 8;
    v = Saturate<int>(static_cast<float>(o) + static_cast<float>(v - o) * weight);
  }
  const int shown = Saturate<int>(static_cast<float>(v) * record->Strength()) % 256;
  particles->effect_instance->power = static_cast<float>(shown) / 255.0f;
  particles->effect_instance->Render(context);
}

void ParticleComponent::ResetKeys() {
  position_keys.Reset();
  rotation_keys.Reset();
  scale_keys.Reset();
  alpha_keys.Reset();
}

void ParticleComponent::CopyKeys(float from, float to, float start) {
  position_keys.CopyKeys(from, to, start);
  rotation_keys.CopyKeys(from, to, start);
  scale_keys.CopyKeys(from, to, start);
  alpha_keys.CopyKeys(from, to, start);
}

// ---- sound ----

SoundComponent::SoundComponent(std::string name) : TimeEventComponent(std::move(name)) {}

SoundComponent::~SoundComponent() { SetSound(nullptr); }

void SoundComponent::SetSound(Sound* sound) {
  if (sound) sound->AddRef();
  if (sound_) sound_->Release();
  sound_ = sound;
}

bool SoundComponent::Serialize(ObjectSerializator* s) {
  if (!TimeEventComponent::Serialize(s) || !FxRecord::ExactVersion(s, kVersion)) return false;
  using FxRecord::F32;
  if (!F32(s, min_gain) || !F32(s, max_gain) || !F32(s, min_pitch) || !F32(s, max_pitch) ||
      !s->Serialize32(&volume_group, 1))
    return false;
  bool present = false;
  std::string name;
  if (!NamedResource(s, sound_, present, name)) return false;
  if (s->IsLoading() && present) {
    if (sound_) sound_->Release();
    sound_ = SoundManager::Instance()->GetSound(name, true);
  }
  return true;
}

void SoundComponent::Fire() {
  if (!sound_) return;
  // The pitch is drawn first; equal bounds draw nothing.
  const float pitch = min_pitch == max_pitch ? min_pitch : min_pitch + Uniform() * (max_pitch - min_pitch);
  const float gain = min_gain == max_gain ? min_gain : min_gain + Uniform() * (max_gain - min_gain);
  sound_->Play(gain, 0.0f, false, pitch, volume_group, 0.0f, false, false, SP_MEDIUM);
}

}  // namespace Vyr
