/*
 * Binds one shared effect to an instance by reference count and puts the clock, pending step and
 * counters back to the start of a play.
 */
#include "engine/fx/effect_instance.h"

#include "engine/fx/particle_effect.h"

namespace Vyr {

VYR_IMPLEMENT_INTERFACE(EffectInstanceBase, "EffectInstanceBase", nullptr)

void* EffectInstanceBase::CastTo(const Class* target) { return StaticClass()->CastObject(this, target); }
Class* EffectInstanceBase::GetClass() const { return StaticClass(); }

EffectInstanceBase::~EffectInstanceBase() { SetEffect(nullptr); }

void EffectInstanceBase::SetEffect(ParticleEffect* effect) {
  // The new reference is taken before the old one is dropped, so an effect bound over itself
  // survives.
  if (effect) effect->AddRef();
  ParticleEffect* old = effect_;
  effect_ = effect;
  if (old) old->Release();
  if (effect_) loopsLeft = effect_->loops < 0 ? kEndlessLoops : effect_->loops;
  flags &= static_cast<uint8_t>(~FLAG_STOPPED);
  clock = 0;
  effectTime = 0;
  particleCount = 0;
  pendingStep = 0;
}

}  // namespace Vyr
