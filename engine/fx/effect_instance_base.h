#pragma once
// The running state of one play of a particle effect: its clock, loops, flags and one state per
// element. Mixed into every class that plays an effect; the effect itself stays shared and unchanged.
#include <cstdint>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"

namespace Vyr {

class EffectElement;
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
  // Loops left once the last pass has ended.
  static constexpr int16_t kFinished = -1;
  // The clock wraps at this many seconds.
  static constexpr float kClockWrap = 100000.0f;

  static CppClass* StaticClass();
  virtual void* CastTo(const Class* target);
  virtual Class* GetClass() const;

  EffectInstanceBase() = default;
  EffectInstanceBase(const EffectInstanceBase&) = delete;
  EffectInstanceBase& operator=(const EffectInstanceBase&) = delete;
  virtual ~EffectInstanceBase();

  // Binds an effect (or none) with a reference, with fresh element states, and starts it from the
  // beginning; binding the effect already bound is safe and restarts it.
  void SetEffect(ParticleEffect* effect);
  // Starts the bound effect again from time 0; the particles stay unless asked to clear them.
  void Reset(bool clearParticles);
  // Accepts a step; the step accepted before is simulated first, without drawing.
  void Update(float step, float rotation, Point3D<float> position, float power);
  // Simulates the pending step and draws.
  void ApplyPendingTime(float rotation, Point3D<float> position, float power);
  // Runs every element once with the step; a step not above 0 only draws.
  void UpdateElements(float step, float rotation, Point3D<float> position, float power, bool draw);
  // Moves every live particle by (dx, dy).
  void MoveParticles(float dx, float dy);
  // The summed drawn area of the elements.
  int GetDrawnArea();
  // Copies the effect and the timing into the target (a new instance when null): fresh states, no
  // particles.
  EffectInstanceBase* CopyTo(EffectInstanceBase* target);
  // The bound effect's name and the timing.
  bool SerializeEffect(ObjectSerializator* serializator);

  ParticleEffect* GetEffect() const { return effect_; }
  bool IsStopped() const { return (flags & FLAG_STOPPED) != 0; }
  void Stop() { flags |= FLAG_STOPPED; }
  // Adds the scaled step to the clock, wrapping it.
  void AdvanceClock(float scaledStep);
  // The state of element `index` as bound, or null.
  void* GetState(size_t index) const { return index < states_.size() ? states_[index].state : nullptr; }
  // The element that made the state at `index`, or null.
  EffectElement* GetStateElement(size_t index) const {
    return index < states_.size() ? states_[index].element : nullptr;
  }
  size_t GetStateCount() const { return states_.size(); }

  float effectTime = 0;
  uint32_t particleCount = 0;
  float clock = 0;
  float pendingStep = 0;
  int16_t loopsLeft = 0;
  uint8_t flags = 0;
  // Multiplies the drawn size of every particle and attached sprite the instance runs, nested
  // effects included; their paths and spread keep their own scale. Not part of the record.
  float sizeScale = 1.0f;

 private:
  // A state and the element that made it, held so the state is always destroyed by its maker, even
  // after the effect dropped the element (a reload or an edit).
  struct BoundState {
    EffectElement* element;  // one reference
    void* state;
  };
  void DestroyStates();
  void CreateStates();
  // True when the states were made for the effect's current element list; rebinds otherwise.
  bool StatesMatch();
  void Rebind();
  // Moves the effect time past the pass end into the next pass, or ends the play.
  void WrapPasses();

  ParticleEffect* effect_ = nullptr;  // one reference
  std::vector<BoundState> states_;
};

// The ease of effect fades: 2t² below t = 0.5, else 1 - 2(1 - t)².
float EffectEase(float t);

}  // namespace Vyr
