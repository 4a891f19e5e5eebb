/*
 * Places a running effect in the scene and manages its end. Update advances the clock but leaves
 * the new step in pendingStep, so that Render can simulate and draw it in one go; a step that was
 * never drawn is caught up by the next Update without drawing. Kill and the release flags lead
 * from a timed fade to a stop, then to waiting for the last particle, and finally to
 * ReleaseFromParents.
 */
#include "engine/fx/effect_inst_obj.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/screen_pinned_clip.h"
#include "engine/render/transform.h"

namespace Vyr {

namespace {
Object* NamedInstObj(const char* name) { return new EffectInstObj(name ? name : ""); }

RefObj* DefaultInstObj() { return new EffectInstObj("unnamed"); }
}  // namespace

EffectInstObj::EffectInstObj(std::string name, Point3D<float> at) : AppObject(std::move(name)), position(at) {}

EffectInstObj::~EffectInstObj() = default;

void EffectInstObj::ReleaseFromParents() {
  // Leaving the last parent may drop the last reference, so one is held until the loop is done.
  AddRef();
  while (const ParentLink* link = FirstParentLink()) {
    // Parent and group are copied because the link may not outlive RemoveObject; afterwards its
    // address is compared, not read.
    Object* parent = link->parent;
    VyrGroup group = link->group;
    if (parent->RemoveObject(this, group) == 0 && FirstParentLink() == link) {
      // A parent that does not give the object up would be asked forever.
      UnlinkChild(this, group);
      break;
    }
  }
  Release();
}

int EffectInstObj::Update(VyrTime dt) {
  ParticleEffect* effect = GetEffect();
  if (!effect) return 1;
  if (killTimer > 0) {
    killTimer -= dt;
    // After Kill(3, 1, true) power is untouched until less than 1 second is left; at 0.25 left it
    // is EffectEase(0.25). The first test also prevents a division by zero.
    if (fadeOutTime > 0 && killTimer < fadeOutTime) power = EffectEase(killTimer / fadeOutTime);
    if (killTimer <= 0) {
      if (fadeOutTime > 0) power = 0;
      // A time below zero takes the immediate branch of Kill, which stops the effect and turns
      // release-when-finished into release-when-empty.
      Kill(-1.0f, 0, (flags & FLAG_RELEASE_WHEN_FINISHED) != 0);
    }
  }
  const float scaled = dt * playbackSpeed * effect->speedMultiplier;
  AdvanceClock(scaled);
  if (pendingStep > 0 && scaled > 0)
    UpdateElements(pendingStep, rotation + effect->rotationOffset, position, power, false);
  pendingStep = scaled;
  if ((flags & FLAG_RELEASE_WHEN_EMPTY) && particleCount == 0) {
    ReleaseFromParents();
    // ReleaseFromParents may have destroyed the object, so no member is touched after it.
    return 1;
  }
  // Set after the test above, so a finished effect is released in a later Update at the earliest,
  // once its particles are gone.
  if (loopsLeft == kFinished && (flags & FLAG_RELEASE_WHEN_FINISHED)) flags |= FLAG_RELEASE_WHEN_EMPTY;
  return 1;
}

int EffectInstObj::Render(VyrTime) {
  // An invisible effect keeps its pendingStep, which the next Update can play undrawn. The negated
  // test also catches NaN.
  if (!(power > 0)) return 1;
  if (scale.x == 1.0f && scale.y == 1.0f) {
    ApplyPendingTime(rotation, position, power);
    return 1;
  }
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const ScreenPinnedClip clip(saved);
  // The transform stack multiplies each step in front: scaled about the effect's origin, then moved
  // to its position, as an unscaled effect is drawn there.
  DX8::Translate(position.x, position.y);
  DX8::Scale(scale.x, scale.y);
  if (ParticleEffect* effect = GetEffect()) {
    // The matrix already holds x and y, so the origin passes z alone. Clearing pendingStep
    // afterwards keeps the next Update from playing the step twice.
    UpdateElements(pendingStep, rotation + effect->rotationOffset, {0, 0, position.z}, power, true);
    pendingStep = 0;
  }
  DX8::SetTransform(saved);
  return 1;
}

// A positive time just arms the timer, and Update does the rest; zero or less stops at once and
// ignores fadeOut. The release choice goes into a different flag in each case, as a stopped effect
// may still have live particles.
void EffectInstObj::Kill(float time, float fadeOut, bool release) {
  if (time > 0) {
    killTimer = time;
    fadeOutTime = fadeOut;
    flags = static_cast<uint8_t>(release ? flags | FLAG_RELEASE_WHEN_FINISHED : flags & ~FLAG_RELEASE_WHEN_FINISHED);
    return;
  }
  Stop();
  flags = static_cast<uint8_t>(release ? flags | FLAG_RELEASE_WHEN_EMPTY : flags & ~FLAG_RELEASE_WHEN_EMPTY);
}

void EffectInstObj::RegisterProperties(CppClass* cls) {
  AddMemberField<EffectInstObj>(cls, "Playback Speed", &EffectInstObj::playbackSpeed);
  AddMemberField<EffectInstObj>(cls, "Rotation", &EffectInstObj::rotation);
  AddMemberField<EffectInstObj>(cls, "Scale", &EffectInstObj::scale);
  AddMemberField<EffectInstObj>(cls, "Power", &EffectInstObj::power);
}

VYR_IMPLEMENT_CLASS(EffectInstObj, "EffectInstObj", &NamedInstObj, &DefaultInstObj, nullptr,
                    &EffectInstObj::RegisterProperties,
                    VYR_BASE(EffectInstObj, AppObject), VYR_BASE(EffectInstObj, EffectInstanceBase),
                    VYR_BASE(EffectInstObj, IPositionable), VYR_BASE(EffectInstObj, IDuplicatable))

}  // namespace Vyr
