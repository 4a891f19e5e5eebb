#pragma once
// The running state of one play of a particle effect: its clock, loops and flags. Mixed into every
// class that plays an effect; the effect itself stays shared and unchanged.
#include <cstdint>

#include "engine/core/class_registry.h"

namespace Vyr {

class ParticleEffect;

class EffectInstanceBase {
 public:
  enum Flags : uint8_t {
    FLAG_STOPPED = 0x01,
    FLAG_AUTO_ORIENT = 0x20,
    FLAG_RELEASE_WHEN_EMPTY = 0x40,
    FLAG_RELEASE_WHEN_FINISHED = 0x80,
  };
  // Loops left while an effect loops without end.
  static constexpr int16_t kEndlessLoops = -2;

  static CppClass* StaticClass();
  virtual void* CastTo(const Class* target);
  virtual Class* GetClass() const;

  EffectInstanceBase() = default;
  EffectInstanceBase(const EffectInstanceBase&) = delete;
  EffectInstanceBase& operator=(const EffectInstanceBase&) = delete;
  virtual ~EffectInstanceBase();

  // Binds an effect (or none) with a reference and starts it from the beginning; binding the
  // effect already bound is safe.
  void SetEffect(ParticleEffect* effect);

  ParticleEffect* GetEffect() const { return effect_; }
  bool IsStopped() const { return (flags & FLAG_STOPPED) != 0; }
  void Stop() { flags |= FLAG_STOPPED; }

  float effectTime = 0;
  uint32_t particleCount = 0;
  float clock = 0;
  float pendingStep = 0;
  int16_t loopsLeft = 0;
  uint8_t flags = 0;

 private:
  ParticleEffect* effect_ = nullptr;  // one reference
};

}  // namespace Vyr
