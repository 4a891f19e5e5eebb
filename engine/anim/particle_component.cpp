/*
 * Plays a particle effect as one component of an animation, placed and faded by key tracks.
 * CreateInstance gives a record its own effect instance or takes over the one of the record it
 * replaces. UpdateInstance then samples the position, rotation and scale keys and steps the
 * particles, while Render samples the alpha keys and draws. Both work only while the record's time
 * lies within 0 to 1. FreeInstance detaches the effect instance and deletes the record.
 */
#include "engine/anim/particle_component.h"

#include <utility>

#include "engine/anim/anim_components.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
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

VYR_CLASS(ParticleComponent, RenderComponent)
VYR_BUILDABLE_FROM_STREAMS(ParticleComponent)

void ParticleComponent::RegisterProperties(CppClass* cls) {
  using P = ParticleComponent;
  cls->AddValueProperty(new GetSetPointerProp<P, ParticleEffect>(
      "Effect", 0, ParticleEffect::StaticClass(), [](P& p) { return p.GetEffect(); },
      [](P& p, ParticleEffect* e) { p.SetEffect(e); }));
}

ParticleComponent::ParticleComponent(std::string name) : RenderComponent(std::move(name)) {}

ParticleComponent::~ParticleComponent() {
  // Gives back the reference taken by SetEffect or by loading.
  if (effect_) effect_->Release();
}

void ParticleComponent::SetEffect(ParticleEffect* effect) {
  // The new effect is referenced before the old one is released; otherwise setting the same effect
  // again could destroy it in between.
  if (effect) effect->AddRef();
  if (effect_) effect_->Release();
  effect_ = effect;
  // Comes last so that the rebuild already sees the new effect.
  RebuildOwnerOf(this);
}

bool ParticleComponent::Serialize(ObjectSerializator* s) {
  if (!RenderComponent::Serialize(s) || !FxRecord::ExactVersion(s, kVersion)) return false;
  bool present = false;
  std::string name;
  if (!NamedResource(s, effect_, present, name)) return false;
  if (s->IsLoading() && present) {
    if (effect_) effect_->Release();
    // Passing true asks for a reference, which this component owns from here on and later
    // releases.
    effect_ = EffectManager::Get()->GetEffect(name, true);
  }
  // The order of the tracks is the stream's layout, and the first failure stops the rest.
  return position_keys.Serialize(s) && rotation_keys.Serialize(s) && scale_keys.Serialize(s) &&
         alpha_keys.Serialize(s);
}

RenderComponentInstance* ParticleComponent::CreateInstance(uint16_t, const LayerMask&, RenderComponentInstance* next,
                                                           float fade, float fadeSpeed,
                                                           RenderComponentInstance* replaced) {
  auto* record = new ParticleComponentInstance;
  InitRecord(record, next, fade, fadeSpeed);
  // A record without an effect is valid: UpdateInstance and Render check for a missing effect
  // instance.
  if (!effect_) return record;
  if (replaced && Cast<ParticleComponent>(replaced->component)) {
    // A merge by name: the running particles carry on when the effect is the same.
    auto* old = static_cast<ParticleComponentInstance*>(replaced);
    if (old->effect_instance && old->effect_instance->GetEffect() == effect_) {
      record->effect_instance = old->effect_instance;
      // Ownership moves with the pointer. If the old record kept it, freeing that record would
      // detach and release particles the new one still uses.
      old->effect_instance = nullptr;
    }
    return record;
  }
  auto* instance = new EffectInstObj("anim_inst", {100.0f, 100.0f, 0.0f});
  // The record's own reference, given back in FreeInstance.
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
    // Detached first, while the record's reference still keeps the instance alive; the release
    // follows.
    if (ParticleEffect* effect = instance->GetEffect()) effect->RemoveObject(instance, ParticleEffect::INSTANCES);
    instance->Release();
  }
  ReleaseRecord(record);
  delete particles;
}

bool ParticleComponent::UpdateInstance(RenderComponentInstance* record, float dt, uint16_t, float time,
                                       float previousTime, float weight) {
  // When StepFade returns true, the update ends here and passes that on, without moving or
  // stepping the particles.
  if (StepFade(record, dt)) return true;
  auto* particles = static_cast<ParticleComponentInstance*>(record);
  const float t = record->TimeOf(time, previousTime);
  // Outside its time span the effect is not stepped, so its particles stand still rather than run
  // on unseen.
  if (t < 0.0f || t > 1.0f || !particles->effect_instance) return false;
  Point2D<float> p = position_keys.Evaluate(t);
  float r = rotation_keys.Evaluate(t);
  float k = scale_keys.Evaluate(t);
  if (record->replaced_component) {
    // The blend is complete: the replaced component is released and cleared, so later updates and
    // Render use this component's keys alone.
    if (weight >= 1.0f) {
      record->replaced_component->Release();
      record->replaced_component = nullptr;
    } else if (auto* old = Cast<ParticleComponent>(record->replaced_component)) {
      // Old keys are sampled at previousTime and mixed by weight: an old x of 10 and a new x of 30
      // at weight 0.25 give 15.
      p = AnimKeyValue::Lerp(old->position_keys.Evaluate(previousTime), p, weight);
      r = AnimKeyValue::Lerp(old->rotation_keys.Evaluate(previousTime), r, weight);
      k = AnimKeyValue::Lerp(old->scale_keys.Evaluate(previousTime), k, weight);
    }
  }
  EffectInstObj* instance = particles->effect_instance;
  // Placement is set before Update, so the particles are stepped with this frame's position,
  // rotation and scale.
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
  // Shifting by 8 divides by 256, not 255: a key of 255 under a colour alpha of 255 gives 254.
  int v = (alpha_keys.Evaluate(t) * a) >> 8;
  if (auto* old = Cast<ParticleComponent>(record->replaced_component)) {
    const int o = (old->alpha_keys.Evaluate(t) * a) >> 8;
    // Blends from the old alpha to the new: o = 200, v = 100 and weight 0.25 give 175.
    v = Saturate<int>(static_cast<float>(o) + static_cast<float>(v - o) * weight);
  }
  // The record's strength scales the alpha before it becomes a power: 254 at strength 0.5 gives
  // 127, a power of about 0.498.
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
  // The four tracks get the same range and start, so that motion and alpha stay aligned in the
  // copy.
  position_keys.CopyKeys(from, to, start);
  rotation_keys.CopyKeys(from, to, start);
  scale_keys.CopyKeys(from, to, start);
  alpha_keys.CopyKeys(from, to, start);
}

}  // namespace Vyr
