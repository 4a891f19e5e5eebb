/*
 * Keeps the fade of render components in a signed number on each record. Above 0 the record is
 * fading in and the value counts down; 0 is steady; below 0 it is fading out and the value counts
 * up. InitRecord takes the reference that ReleaseRecord gives back. UpdateInstance moves the fade
 * through StepFade, while RefreshInstance and FadeOutInstance turn it round through StartFadeOut.
 */
#include "engine/anim/render_component.h"

#include <algorithm>

#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/sprite_component.h"
#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/fx/fx_record.h"

namespace Vyr {

VYR_CLASS(RenderComponent, AnimComponent)

bool RenderComponent::Serialize(ObjectSerializator* s) {
  if (!AnimComponent::Serialize(s)) {
    Log(LOG_INFO, "RenderComponent -> parent ser failed");
    return false;
  }
  // Saving writes 2 from here. Loading overwrites it, and a version 1 stream has two more 16-bit
  // values to read.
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

// ReleaseRecord may drop the last reference to this component, so nothing after it touches a
// member.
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
  // The end is reached on crossing -1 from below or 0 from at least -1. A step of 0.1 finishes
  // both -1.05 and -0.05.
  const float now = old + step;
  record->fade = now;
  return (old < -1.0f && now >= -1.0f) || (old >= -1.0f && now >= 0.0f);
}

bool RenderComponent::UpdateInstance(RenderComponentInstance* record, float dt, uint16_t, float, float, float) {
  return StepFade(record, dt);
}

// With a band of 1, a steady record starts at -1, and one with 0.3 of its fade-in left goes to
// -0.7. A record already fading out keeps its place and takes the new speed.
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
      // A fade-out at -0.3 becomes a fade-in with 0.7 left.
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

}  // namespace Vyr
