/*
 * Runs one particle effect as a board object. SetEffect creates the instance, Follow can pin it to
 * a target's anchor, and UpdateObj advances its clock and takes the object off the board once the
 * effect has run out. Kill and Destroy only stop the effect; the removal itself is left to
 * UpdateObj.
 */
#include "dungeon/objects/part_fx_obj.h"

#include "dungeon/scene/dungeon_scene.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"

namespace {
Vyr::RefObj* CreatePartFx() { return new EmwPartFXObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(EmwPartFXObj, "EmwPartFXObj", nullptr, &CreatePartFx, nullptr, nullptr,
                    VYR_BASE(EmwPartFXObj, EmwDungObj))

EmwPartFXObj::EmwPartFXObj() {
  radius = kDefaultRadius;
  flags = FLAG_NO_FLOOR_TEST | FLAG_PROP;
}

EmwPartFXObj::~EmwPartFXObj() = default;

void EmwPartFXObj::SetEffect(const char* name, float delay, float offsetX, float offsetY) {
  effect_.reset();
  Vyr::EffectManager* manager = Vyr::EffectManager::Get();
  Vyr::Object* found = name ? manager->GetEffect(name, false) : nullptr;
  // An unknown name yields the manager's default resource, which is treated here as no effect.
  if (found == manager->GetDefaultResource()) {
    flags &= ~FLAG_MAIN_PASS;
  } else {
    effect_ = std::make_unique<Vyr::EffectInstanceBase>();
    effect_->SetEffect(Vyr::Cast<Vyr::ParticleEffect>(found));
    flags |= FLAG_MAIN_PASS;
  }
  startDelay = delay;
  autoRelease = true;
  emitterOffset = {offsetX, offsetY};
}

void EmwPartFXObj::Follow(EmwDungObj* target, bool front, bool clearWhenNone) {
  followTarget = target;
  followFront = front;
  if (target) {
    splitRange = -1.0f;
    Vyr::Point2D<float> anchor = target->GetAnchorPos();
    anchor.y += front ? 1.0f : -1.0f;
    x = anchor.x;
    y = anchor.y;
    effectPos = anchor;
    // While this is set, UpdateObj leaves effectPos alone instead of copying x and y into it.
    // Without a target, clearWhenNone decides whether the effect returns to x and y or stays where
    // it was.
    following = true;
  } else if (clearWhenNone) {
    following = false;
  }
}

EmwDungObj* EmwPartFXObj::GetFollowedObj() { return followTarget.GetAs<EmwDungObj>(); }

bool EmwPartFXObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (!effect_) return true;
  Vyr::ParticleEffect* effect = effect_->GetEffect();
  if (!following) effectPos = {x, y};
  // The update that uses up the delay does not advance the effect; it starts on the next one.
  if (startDelay > 0) {
    startDelay -= dt;
  } else if (effect) {
    // The step is accepted here, on the main thread; the next draw simulates and shows it.
    const float savedOffset = effect->rotationOffset;
    // The offset lives on the effect definition, not on this instance, so the override is put in
    // for this update only and the old value restored below.
    if (useRotationOverride) effect->rotationOffset = rotationOverride;
    const float step = dt * effect->speedMultiplier;
    effect_->AdvanceClock(step);
    const float yScale = scene && scene->verticalScale != 0 ? scene->verticalScale : 1.0f;
    // A step still pending here has not been simulated by a draw, so it is run now, before the new
    // step overwrites it and its time is lost.
    if (effect_->pendingStep > 0 && step > 0)
      effect_->UpdateElements(effect_->pendingStep, effect->rotationOffset,
                              {effectPos.x + emitterOffset.x, effectPos.y / yScale + emitterOffset.y, 0}, 1.0f, false);
    effect_->pendingStep = step;
    effect->rotationOffset = savedOffset;
  }
  if (autoRelease && effect_->IsStopped() && effect_->particleCount == 0 && scene && IsInScene())
    scene->RemoveDungObj(this, 0.0f);
  return true;
}

void EmwPartFXObj::Destroy() {
  autoRelease = true;
  if (!effect_) return;
  effect_->Reset(true);
  effect_->Stop();
}

void EmwPartFXObj::Kill() {
  autoRelease = true;
  if (effect_) effect_->Stop();
}
