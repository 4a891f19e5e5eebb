/*
 * Runs one play of a shared particle effect: time comes in as steps, passes through the effect's
 * elements and comes out as effect time, particle count and loops left. Update holds the newest
 * step back in pendingStep and simulates the one before it, so ApplyPendingTime can simulate and
 * draw in one pass over the elements. What an element keeps for this play lives in a state held
 * here. Methods that hand states to elements first compare them with the effect's element list and
 * rebuild them when the list has changed.
 */
#include "engine/fx/effect_instance_base.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_effect.h"

namespace Vyr {

namespace {

int16_t LoopsOf(const ParticleEffect* effect) {
  return effect->loops < 0 ? EffectInstanceBase::kEndlessLoops : effect->loops;
}

void RegisterInstanceProperties(CppClass* cls) {
  // The effect's class registers a group of instance objects, whose class has this one as a base:
  // naming the effect's class here would build the descriptors in a ring.
  cls->AddValueProperty(new GetSetPointerProp<EffectInstanceBase, ParticleEffect>(
      "Effect", 0, nullptr, [](EffectInstanceBase& i) { return i.GetEffect(); },
      [](EffectInstanceBase& i, ParticleEffect* e) { i.SetEffect(e); }));
  cls->AddValueProperty(new GetSetMemberProp<EffectInstanceBase, uint32_t>(
      "Particle Count", ValueProperty::FLAG_READ_ONLY, [](EffectInstanceBase& i) { return i.particleCount; }));
}

}  // namespace

VYR_IMPLEMENT_INTERFACE(EffectInstanceBase, "EffectInstanceBase", &RegisterInstanceProperties)

void* EffectInstanceBase::CastTo(const Class* target) { return StaticClass()->CastObject(this, target); }
Class* EffectInstanceBase::GetClass() const { return StaticClass(); }

// The two halves meet at t = 0.5 with the same slope: 0.25 gives 0.125 and 0.75 gives 0.875.
float EffectEase(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }

EffectInstanceBase::~EffectInstanceBase() {
  DestroyStates();
  if (effect_) effect_->Release();
  effect_ = nullptr;
}

// The list is swapped out first, so states_ is already empty while elements run their own code.
// Each state is destroyed before the reference that keeps its maker alive is released.
void EffectInstanceBase::DestroyStates() {
  std::vector<BoundState> old;
  old.swap(states_);
  for (BoundState& bound : old) {
    bound.element->DestroyState(bound.state);
    bound.element->Release();
  }
}

void EffectInstanceBase::CreateStates() {
  if (!effect_) return;
  const std::vector<EffectElement*>& elements = effect_->Elements();
  states_.reserve(elements.size());
  for (EffectElement* element : elements) {
    element->AddRef();
    states_.push_back({element, element->CreateState()});
  }
}

// Compares identity and order, so an added, removed or moved element counts as a change. The
// reference held with each state keeps an old element's address from being reused by a new one.
// Reads effect_ unchecked, so callers test it for null first.
bool EffectInstanceBase::StatesMatch() {
  const std::vector<EffectElement*>& elements = effect_->Elements();
  if (elements.size() != states_.size()) return false;
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements[i] != states_[i].element) return false;
  return true;
}

// Remakes every state, also those of elements that stayed in the list, so whatever the old states
// held is lost.
void EffectInstanceBase::Rebind() {
  DestroyStates();
  CreateStates();
}

void EffectInstanceBase::SetEffect(ParticleEffect* effect) {
  // Taken before the release below, so binding the same effect again cannot destroy it in between.
  if (effect) effect->AddRef();
  DestroyStates();
  if (effect_) effect_->Release();
  effect_ = effect;
  if (effect_) {
    CreateStates();
    loopsLeft = LoopsOf(effect_);
  }
  // Only the stopped flag is cleared; the orient and release flags outlive a change of effect.
  flags &= static_cast<uint8_t>(~FLAG_STOPPED);
  clock = 0;
  effectTime = 0;
  particleCount = 0;
  pendingStep = 0;
}

void EffectInstanceBase::Reset(bool clearParticles) {
  if (effect_) {
    if (!StatesMatch()) Rebind();
    for (BoundState& bound : states_) bound.element->ResetState(clearParticles, bound.state, this);
    loopsLeft = LoopsOf(effect_);
  }
  effectTime = 0;
  clock = 0;
  pendingStep = 0;
  if (clearParticles) particleCount = 0;
  flags &= static_cast<uint8_t>(~FLAG_STOPPED);
}

void EffectInstanceBase::AdvanceClock(float scaledStep) {
  clock += scaledStep;
  // Takes off one wrap length and keeps the rest: 99999.5 plus a step of 1 becomes 0.5.
  if (clock > kClockWrap) clock -= kClockWrap;
}

void EffectInstanceBase::Update(float step, float rotation, Point3D<float> position, float power) {
  if (!effect_) return;
  float scaled = step * effect_->speedMultiplier;
  AdvanceClock(scaled);
  // Two updates of 0.1 and 0.2 seconds at speed 1 with no draw between them: the second simulates
  // 0.1 and leaves 0.2 pending. After a draw nothing is pending, so no step runs twice.
  if (pendingStep > 0 && scaled > 0)
    UpdateElements(pendingStep, rotation + effect_->rotationOffset, position, power, false);
  pendingStep = scaled;
}

void EffectInstanceBase::ApplyPendingTime(float rotation, Point3D<float> position, float power) {
  if (!effect_) return;
  UpdateElements(pendingStep, rotation + effect_->rotationOffset, position, power, true);
  pendingStep = 0;
}

void EffectInstanceBase::UpdateElements(float step, float rotation, Point3D<float> position, float power, bool draw) {
  // Written as a negated comparison so that a NaN step is also refused.
  if (!effect_ || (!(step > 0) && !draw)) return;
  if (!StatesMatch()) Rebind();
  uint32_t sum = 0;
  for (BoundState& bound : states_)
    sum += static_cast<uint32_t>(bound.element->Update(step, position, rotation, power, draw, bound.state, this));
  // A pass that only draws leaves the effect time and the particle count as they were.
  if (!(step > 0)) return;
  effectTime += step;
  particleCount = sum;
  WrapPasses();
}

// With a length of 3 and a reset time of 1, time 3.5 becomes 1.5 and one loop is used up. A count
// of 0 drops to kFinished at the pass end, so an effect with n loops plays n + 1 passes. The
// endless value is below 0 and is never counted down.
void EffectInstanceBase::WrapPasses() {
  const float length = effect_->effectTime;
  while (effectTime > length) {
    if (loopsLeft >= 0) --loopsLeft;
    if (loopsLeft == kFinished || !effect_->CanLoop()) {
      // A pass that cannot move on ends the play, as the last pass does.
      loopsLeft = kFinished;
      effectTime = length;
      Stop();
      return;
    }
    const float over = effectTime - length;
    const float span = length - effect_->effectResetTime;
    // Endless loops over a very long step: whole passes at once, so the wrap always ends.
    if (loopsLeft < 0 && over > span * 64.0f)
      effectTime = effect_->effectResetTime + std::fmod(over, span);
    else
      effectTime = effect_->effectResetTime + over;
  }
}

void EffectInstanceBase::MoveParticles(float dx, float dy) {
  if (!effect_) return;
  if (!StatesMatch()) Rebind();
  for (BoundState& bound : states_) bound.element->MoveParticles(dx, dy, bound.state, this);
}

int EffectInstanceBase::GetDrawnArea() {
  if (!effect_) return 0;
  if (!StatesMatch()) Rebind();
  int area = 0;
  for (BoundState& bound : states_) area += bound.element->GetDrawnArea(bound.state, this);
  return area;
}

EffectInstanceBase* EffectInstanceBase::CopyTo(EffectInstanceBase* target) {
  if (!target) target = new EffectInstanceBase();
  // Binding resets the timing and clears the stopped flag, so it has to come before the copies
  // below.
  target->SetEffect(effect_);
  target->effectTime = effectTime;
  target->clock = clock;
  target->pendingStep = pendingStep;
  target->loopsLeft = loopsLeft;
  target->flags = flags;
  target->sizeScale = sizeScale;
  target->particleCount = 0;
  return target;
}

bool EffectInstanceBase::SerializeEffect(ObjectSerializator* s) {
  bool bound = effect_ != nullptr;
  if (!FxRecord::Bool(s, bound)) return false;
  if (bound) {
    std::string name = effect_ ? effect_->GetName() : std::string();
    if (!s->SerializeString(name)) return false;
    // Binding resets the timing, so the name is handled before the timing is assigned. A name that
    // cannot be loaded leaves the instance without an effect, and the record is still read to its
    // end.
    if (s->IsLoading()) SetEffect(EffectManager::Get()->GetEffect(name, false));
  }
  // Values are read into locals, so a failed read never leaves the timing half assigned.
  float time = effectTime, runClock = clock;
  int16_t loops = loopsLeft;
  uint8_t bits = flags;
  if (!FxRecord::F32(s, time) || !FxRecord::F32(s, runClock) || !FxRecord::I16(s, loops) || !FxRecord::U8(s, bits))
    return false;
  if (s->IsLoading()) {
    effectTime = time;
    clock = runClock;
    loopsLeft = loops;
    flags = bits;
    pendingStep = 0;
    particleCount = 0;
  }
  return true;
}

}  // namespace Vyr
