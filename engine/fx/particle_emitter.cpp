/*
 * Runs the life of an emitter's particles from birth through motion to drawing. The live particles
 * and the emission carry sit in a ParticleList, made by CreateState and passed back in as the
 * state, so one emitter can serve several instances. Update moves and ages the list, runs the
 * affectors, calls the subclass's Emit and then draws. An Emit takes its number from EmitCount,
 * makes particles with NewParticle, fills in position and velocity and links them with Place. The
 * curve steps rely on what RepairCurve ensures: sorted keys, at least two, from time 0 to time 1.
 */
#include "engine/fx/particle_emitter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "engine/core/block_pool.h"
#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/emitter_mover.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_affector.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/random_engine.h"

namespace Vyr {

namespace {

// constinit has both pools ready before the constructors of other globals run, so an early emitter
// state can already take a slot.
constinit SlotPool particleSlots(sizeof(Particle), alignof(Particle), 512, false);
constinit SlotPool listSlots(sizeof(ParticleList), alignof(ParticleList), 64, false);

float detailMultiplier = 1.0f;
// States are also made where a board generates off the main thread.
std::atomic<uint32_t> nextListId{0};

const ParticleCurveKey kSizeDefault{0, 1.0f, 1.0f};
const ParticleCurveKey kSpinDefault{0, 0, 0};
const ParticleCurveKey kAlphaDefault{0, 255.0f, 255.0f};
const ParticleColorKey kColorDefault{0, 255.0f, 255.0f, 255.0f, 255.0f, 255.0f, 255.0f};

template <class Key>
std::vector<Key> DefaultCurve(const Key& key) {
  // Two equal keys at 0 and 1 make a constant curve, the shortest the steps can work on.
  Key last = key;
  last.time = 1.0f;
  return {key, last};
}

template <class Key>
void RepairKeys(std::vector<Key>& keys, const Key& fallback) {
  // NaN times would break the ordering the sort needs, so they are replaced first.
  for (Key& k : keys)
    if (!std::isfinite(k.time)) k.time = 0;
  // Stable, so that two keys at one time, which make a jump, keep their given order.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  if (keys.empty()) keys.push_back(fallback);
  if (keys.size() > ParticleEmitter::kMaxCurveKeys - 1) keys.resize(ParticleEmitter::kMaxCurveKeys - 1);
  // Clamping after the sort cannot upset the order. A single key at 0.3 then grows into three, at
  // 0, 0.3 and 1, with the same values.
  for (Key& k : keys) k.time = std::clamp(k.time, 0.0f, 1.0f);
  if (keys.front().time > 0) {
    Key first = keys.front();
    first.time = 0;
    keys.insert(keys.begin(), first);
  }
  if (keys.size() < 2 || keys.back().time < 1.0f) {
    Key last = keys.back();
    last.time = 1.0f;
    keys.push_back(last);
  }
}

// One curve's step for a particle: while the age passes the next key, move to it and aim at a new
// target within the key after; then go on at the rate for the rest of the step. A segment of no
// length jumps to its target.
void StepScalar(float age, float life, float dt, float& value, float& rate, float& nextAge, uint8_t& index,
                const std::vector<ParticleCurveKey>& keys) {
  float s = dt;
  // With life 2 and a key at 0.5, nextAge is 1. A step of 0.1 that ends at age 1.04 runs 0.06 at
  // the old rate and the remaining 0.04 at the new one. The size test also covers a particle whose
  // curve was replaced by a shorter one.
  while (age > nextAge && static_cast<size_t>(index) + 1 < keys.size()) {
    ++index;
    float part = s - (age - nextAge);
    value += part * rate;
    s -= part;
    const ParticleCurveKey& k = keys[index];
    float target = FxRandom(k.min, k.max);
    float segment = (k.time - keys[index - 1].time) * life;
    if (segment > 0) {
      // Aiming from the present value, not from the last key's range, keeps the curve free of
      // jumps although targets are random.
      rate = (target - value) / segment;
    } else {
      value = target;
      rate = 0;
    }
    nextAge = life * k.time;
  }
  if (s > 0) value += s * rate;
}

// The three channels share a key index and a next age, so they change segments together. Colour
// modes other than 0 set a next age beyond the life, and the loop then stays idle.
void StepColor(Particle& p, float dt, const std::vector<ParticleColorKey>& keys) {
  float s = dt;
  while (p.age > p.nextColorKeyAge && static_cast<size_t>(p.colorKey) + 1 < keys.size()) {
    ++p.colorKey;
    float part = s - (p.age - p.nextColorKeyAge);
    p.red += part * p.redRate;
    p.green += part * p.greenRate;
    p.blue += part * p.blueRate;
    s -= part;
    const ParticleColorKey& k = keys[p.colorKey];
    float r = FxRandom(k.redMin, k.redMax), g = FxRandom(k.greenMin, k.greenMax), b = FxRandom(k.blueMin, k.blueMax);
    float segment = (k.time - keys[p.colorKey - 1].time) * p.life;
    if (segment > 0) {
      p.redRate = (r - p.red) / segment;
      p.greenRate = (g - p.green) / segment;
      p.blueRate = (b - p.blue) / segment;
    } else {
      p.red = r, p.green = g, p.blue = b;
      p.redRate = p.greenRate = p.blueRate = 0;
    }
    p.nextColorKeyAge = p.life * k.time;
  }
  if (s > 0) {
    p.red += s * p.redRate;
    p.green += s * p.greenRate;
    p.blue += s * p.blueRate;
  }
}

// A curve's start at birth: value within key 0, aiming at a value within key 1.
void BirthScalar(float life, float& value, float& rate, float& nextAge, uint8_t& index,
                 const std::vector<ParticleCurveKey>& keys) {
  value = FxRandom(keys[0].min, keys[0].max);
  float target = FxRandom(keys[1].min, keys[1].max);
  // Key 1 at 0.5 of a life of 4 lies 2 seconds off, so going from 10 to 30 takes a rate of 10.
  float segment = keys[1].time * life;
  if (segment > 0) {
    rate = (target - value) / segment;
  } else {
    value = target;
    rate = 0;
  }
  nextAge = life * keys[1].time;
  index = 1;
}

void RandomColor(const ParticleColorKey& k, Particle* p) {
  p->red = FxRandom(k.redMin, k.redMax);
  p->green = FxRandom(k.greenMin, k.greenMax);
  p->blue = FxRandom(k.blueMin, k.blueMax);
}

void FreeParticles(ParticleList* list) {
  for (Particle* p = list->first; p;) {
    // Read first, since the particle may not be touched once its slot is back in the pool.
    Particle* next = p->next;
    ParticlePool::GiveParticle(p);
    p = next;
  }
  list->first = list->last = nullptr;
  list->live = 0;
}

}  // namespace

void ParticleEmitter::RegisterProperties(CppClass* cls) {
  using E = ParticleEmitter;
  AddMemberField<E>(cls, "Position", &E::position);
  AddMemberField<E>(cls, "Emit Rate", &E::emitRate);
  AddMemberField<E>(cls, "Advanced\\Emit fade in", &E::emitFadeIn);
  AddMemberField<E>(cls, "Advanced\\Burst Particles", &E::burstParticles);
  AddMemberField<E>(cls, "Advanced\\Emit rate noise", &E::emitRateNoise);
  AddMemberField<E>(cls, "Advanced\\Emit noise speed", &E::emitNoiseSpeed);
  AddMemberField<E>(cls, "Emit (Start,End)", &E::emitWindow);
  AddMemberField<E>(cls, "Part. Life (Min,Max)", &E::partLife);
  AddMemberField<E>(cls, "Enable render", &E::enableRender);
  AddMemberField<E>(cls, "Advanced\\Link Em. Rate to Size", &E::linkRateToSize);
  cls->AddValueProperty(new GetSetPointerProp<E, Texture>(
      "Texture", 0, Texture::StaticClass(), [](E& e) { return e.GetTexture(); },
      [](E& e, Texture* t) { e.SetTexture(t); }));
  AddMemberField<E>(cls, "Sprite ID (Min,Max)", &E::spriteId);
  AddMemberField<E>(cls, "Sprite Mode", &E::spriteMode);
  AddMemberField<E>(cls, "Sprite Frame Time", &E::spriteFrameTime);
  AddMemberField<E>(cls, "Blend Mode", &E::blendMode);
  AddMemberField<E>(cls, "Rotation Mode", &E::rotationMode);
  AddMemberField<E>(cls, "Advanced\\Z Offset", &E::zOffset);
  AddMemberField<E>(cls, "Advanced\\Part Stretch", &E::partStretch);
  // Shown a thousand times larger than stored, since the factor multiplies a speed: 5 typed in is
  // kept as 0.005.
  cls->AddValueProperty(new GetSetMemberProp<E, Point2D<float>>(
      "Advanced\\Speed Stretch", 0,
      [](E& e) { return Point2D<float>(e.speedStretch.x * 1000.0f, e.speedStretch.y * 1000.0f); },
      [](E& e, const Point2D<float>& v) { e.speedStretch = {v.x / 1000.0f, v.y / 1000.0f}; }));
  AddMemberField<E>(cls, "Advanced\\Gravity", &E::gravity);
  AddMemberField<E>(cls, "Advanced\\Add Order", &E::addOrder);
  AddMemberField<E>(cls, "Advanced\\Color Mode", &E::colorMode);
  AddMemberField<E>(cls, "Advanced\\Detail Influence", &E::detailInfluence);
}

// Truncates towards zero, holds the result within 2 to the power 30 either way and gives 0 for
// NaN, since converting a NaN or an out-of-range double to int is undefined.
int32_t TruncToInt(double v) {
  if (!(v == v)) return 0;
  constexpr double kLimit = 1 << 30;
  if (v > kLimit) return 1 << 30;
  if (v < -kLimit) return -(1 << 30);
  return static_cast<int32_t>(v);
}

// Keeps the low eight bits, so values wrap and do not clamp: 300 gives 44 and -1 gives 255.
uint32_t ChannelByte(float v) { return static_cast<uint32_t>(TruncToInt(v)) & 0xFFu; }

// The factor is 2 to the power -32. Turning the word into a float rounds the largest ones up, so 1
// itself can come out.
float FxUniform() { return static_cast<float>(VisualRandomEngine().Next()) * 2.3283064e-10f; }
// Works with a above b too, and draws a number even when they are equal, so the sequence does not
// depend on the range.
float FxRandom(float a, float b) { return a + (b - a) * FxUniform(); }
uint32_t FxRandomWord() { return VisualRandomEngine().Next(); }

namespace ParticlePool {
Particle* TakeParticle() { return new (particleSlots.Take()) Particle(); }
void GiveParticle(Particle* particle) { particleSlots.Give(particle); }
// The id gives the list its own track through the noise in EmitCount, so instances of one emitter
// do not flicker together.
ParticleList* TakeList() { return new (listSlots.Take()) ParticleList{nullptr, nullptr, 0, ++nextListId, 0}; }
void GiveList(ParticleList* list) { listSlots.Give(list); }
}  // namespace ParticlePool

void AddEmitterGroupProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Affectors", ParticleEmitter::AFFECTORS, ParticleAffector::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Movers", ParticleEmitter::MOVERS, EmitterMover::StaticClass()));
}

void RepairCurve(std::vector<ParticleCurveKey>& keys, const ParticleCurveKey& fallback) { RepairKeys(keys, fallback); }
void RepairCurve(std::vector<ParticleColorKey>& keys, const ParticleColorKey& fallback) { RepairKeys(keys, fallback); }

ParticleEmitter::ParticleEmitter(std::string name)
    : DynGroupHelper<EffectElement>(std::move(name)),
      sizeCurve_(DefaultCurve(kSizeDefault)),
      spinCurve_(DefaultCurve(kSpinDefault)),
      alphaCurve_(DefaultCurve(kAlphaDefault)),
      colorCurve_(DefaultCurve(kColorDefault)) {
  affectors_.flags = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
  movers_.flags = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(2);
  SetGroup(AFFECTORS, &affectors_);
  SetGroup(MOVERS, &movers_);
}

ParticleEmitter::~ParticleEmitter() {
  RemoveAllGroups(true);
  SetTexture(nullptr);
}

const std::list<ParticleAffector*>& ParticleEmitter::Affectors() const { return affectors_.Members(); }
const std::list<EmitterMover*>& ParticleEmitter::Movers() const { return movers_.Members(); }

float ParticleEmitter::GetDetailMultiplier() { return detailMultiplier; }
void ParticleEmitter::SetDetailMultiplier(float multiplier) {
  // Negative and NaN values are ignored. Values above 1 are taken and can raise the counts.
  if (multiplier >= 0) detailMultiplier = multiplier;
}

void ParticleEmitter::SetTexture(Texture* texture) {
  // Taking the new reference before dropping the old one keeps a texture alive when it is set
  // again over itself.
  if (texture) texture->AddRef();
  if (texture_) texture_->Release();
  texture_ = texture;
}

// Particles in flight keep their current rate and key index and pick up the new keys when they
// reach their next key age.
void ParticleEmitter::SetSizeCurve(std::vector<ParticleCurveKey> keys) {
  RepairCurve(keys, kSizeDefault);
  sizeCurve_ = std::move(keys);
}
void ParticleEmitter::SetSpinCurve(std::vector<ParticleCurveKey> keys) {
  RepairCurve(keys, kSpinDefault);
  spinCurve_ = std::move(keys);
}
void ParticleEmitter::SetAlphaCurve(std::vector<ParticleCurveKey> keys) {
  RepairCurve(keys, kAlphaDefault);
  alphaCurve_ = std::move(keys);
}
void ParticleEmitter::SetColorCurve(std::vector<ParticleColorKey> keys) {
  RepairCurve(keys, kColorDefault);
  colorCurve_ = std::move(keys);
}

void* ParticleEmitter::CreateState() { return ParticlePool::TakeList(); }

void ParticleEmitter::DestroyState(void* state) {
  auto* list = static_cast<ParticleList*>(state);
  if (!list) return;
  FreeParticles(list);
  ParticlePool::GiveList(list);
}

void ParticleEmitter::ResetState(bool clear, void* state, EffectInstanceBase*) {
  auto* list = static_cast<ParticleList*>(state);
  // Without clear the particles live out their lives and the carry goes on.
  if (!clear || !list) return;
  FreeParticles(list);
  list->carry = 0;
}

void ParticleEmitter::MoveParticles(float dx, float dy, void* state, EffectInstanceBase*) {
  auto* list = static_cast<ParticleList*>(state);
  if (!list) return;
  for (Particle* p = list->first; p; p = p->next) {
    p->x += dx;
    p->y += dy;
  }
}

int ParticleEmitter::CountParticles(const ParticleList* list) {
  int n = 0;
  if (list)
    for (const Particle* p = list->first; p; p = p->next) ++n;
  return n;
}

ParticleList* ParticleEmitter::ListOfElement(EffectInstanceBase* instance, uint32_t index,
                                             const EffectElement* reader) {
  if (!instance) return nullptr;
  EffectElement* element = instance->GetStateElement(index);
  // The state is an untyped pointer, so the element's type is checked before it is read as a list.
  // The reader is refused because it would be fed by its own particles.
  if (!element || element == reader || !Cast<ParticleEmitter>(element)) return nullptr;
  return static_cast<ParticleList*>(instance->GetState(index));
}

int ParticleEmitter::Update(float dt, Point3D<float> origin, float angle, float power, bool draw, void* state,
                            EffectInstanceBase* instance) {
  auto* list = static_cast<ParticleList*>(state);
  if (!list) return 0;
  const float sizeScale = instance ? instance->sizeScale : 1.0f;
  // No time has passed, so nothing ages and nothing is emitted. The negated test sends a NaN step
  // this way too.
  if (!(dt > 0)) {
    if (!draw) return 0;
    int n = CountParticles(list);
    DrawParticles(origin.z, power, list, n, sizeScale);
    return n;
  }
  int n = UpdateParticles(dt, list, instance, origin, angle);
  // Emitting after the update means newborns are drawn at their birth place with age 0.
  // UpdateParticles has set live to the survivors, which is what HoldEmission measures the room
  // against.
  n += Emit(dt, origin, angle, list, instance);
  list->live = static_cast<uint32_t>(n);
  if (draw) DrawParticles(origin.z, power, list, n, sizeScale);
  return n;
}

// Two schemes share the settings. With burstParticles at 0, emitRate is particles per second and
// carry the fraction of a particle still owed. Otherwise emitRate is the seconds between bursts
// and carry the time left to the next one. Both go out through HoldEmission.
int ParticleEmitter::EmitCount(float dt, ParticleList* list, EffectInstanceBase* instance) {
  const ParticleEffect* effect = instance ? instance->GetEffect() : nullptr;
  if (!effect || instance->IsStopped()) return 0;
  const float length = effect->effectTime, reset = effect->effectResetTime;
  const float start = emitWindow.x, end = emitWindow.y;
  const float t0 = instance->effectTime;
  // In the last pass the step ends with the pass: length 2, time 1.75 and dt 0.5 leave 0.25.
  if (instance->loopsLeft == 0 && t0 + dt > length) dt = length - t0;

  float w = 0, t = t0;
  // A wrap leaves a span no longer than one pass, so a few rounds cover any step; the bound keeps
  // rounding from repeating the last one.
  for (int round = 0; dt > 0 && round < 8; ++round) {
    float overlap = std::min(t + dt, end) - std::max(t, start);
    if (overlap > 0) w += overlap;
    if (!(t + dt > length)) break;
    dt -= t + dt - length;
    t = reset;
  }

  float r = emitRate;
  const float c = instance->clock;
  if (emitRateNoise > 0) {
    const float s = emitNoiseSpeed;
    float v = PerlinNoise3D(s * c, static_cast<float>(list->id) / 1000.0f, -c * s * 0.33f);
    r = emitRate + v * emitRateNoise;
    if (r < 0) r = 0;
  }
  const float m = detailMultiplier, influence = detailInfluence;

  if (burstParticles == 0) {
    // The fade runs on the clock and not on effectTime: rate 20 with a fade of 2 and 0.5 seconds
    // gone gives 5.
    if (emitFadeIn > 0 && c < start + emitFadeIn) r = c < start ? 0 : r * (c - start) / emitFadeIn;
    // Rate 50 over 0.03 open seconds is 1.5; with 0.7 carried that makes 2.2, so 2 come out and
    // 0.2 stays. A detail of 0.5 at full influence halves the 1.5 but not the carry.
    float x = w > 0 ? r * w - (1 - m) * r * w * influence + list->carry : list->carry;
    const int32_t n = TruncToInt(x);
    // Only the fraction carries: what a hold leaves out is dropped, not owed to the next frames.
    list->carry = std::isfinite(x) ? x - std::trunc(x) : 0.0f;
    return HoldEmission(n, list, instance);
  }

  // A period of 0 has no next burst, and the fmod below needs r above 0.
  if (!(r > 0) || t0 + w < start) return 0;
  bool due = false;
  list->carry -= w;
  // With period 1, 0.1 left and 0.25 gone, -0.15 wraps to 0.85 for the next burst. A step across
  // several periods still makes one burst.
  if (list->carry < 0) {
    due = true;
    list->carry = std::fmod(list->carry, r);
    if (list->carry < 0) list->carry += r;
    if (list->carry < 0) list->carry = 0;
  }
  // A pass end clears the countdown, so the next open step is due at once. Where the next pass
  // starts at the window's start, a burst due right now is left out, as the two would come back to
  // back.
  const bool passEnds = t0 + dt >= length - 0.01f;
  if (passEnds) list->carry = 0;
  if (!due || (passEnds && std::fabs(reset - start) < 0.001f)) return 0;
  float k = static_cast<float>(burstParticles);
  if (emitFadeIn > 0 && c < start + emitFadeIn)
    k = c < start ? 0 : static_cast<float>(TruncToInt((c - start) * static_cast<float>(burstParticles) / emitFadeIn));
  return HoldEmission(TruncToInt(k - (1 - m) * k * influence), list, instance);
}

int ParticleEmitter::HoldEmission(int64_t wanted, const ParticleList* list, const EffectInstanceBase* instance) {
  const uint32_t live = list ? list->live : 0;
  // The room is the smaller of the cap per update and the space left under the live cap. A wanted
  // of 0 or less passes through unchanged, so an Emit has to test for it.
  const int64_t room = std::min<int64_t>(kMaxEmittedPerUpdate, live < kMaxLiveParticles ? kMaxLiveParticles - live : 0);
  if (wanted <= room) return static_cast<int>(wanted);
  if (!holdLogged_) {
    holdLogged_ = true;
    const ParticleEffect* effect = instance ? instance->GetEffect() : nullptr;
    Log(LOG_WARNING,
        "ParticleEmitter::HoldEmission -> %s of %s asks for %lld particles with %u alive, held to %lld (at most %d an "
        "update, %u alive)",
        GetName().c_str(), effect ? effect->GetName().c_str() : "no effect", static_cast<long long>(wanted), live,
        static_cast<long long>(room), kMaxEmittedPerUpdate, kMaxLiveParticles);
  }
  return static_cast<int>(room);
}

// Size of the inclusive range, at least 1 since it serves as a divisor: 4 to 7 gives 4. The full
// 32-bit range is one too many for the type and is held to its maximum.
uint32_t ParticleEmitter::SpriteSpan() const {
  if (spriteId.y < spriteId.x) return 1;
  uint64_t span = uint64_t(spriteId.y) - spriteId.x + 1;
  return span > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(span);
}

// Modes 1 and 2 animate later in UpdateParticles, from the first or a random sprite. Mode 3 fixes
// the sprite by the effect time, with spriteFrameTime as sprites per second: time 1.5 at 4 is 6,
// the third of four sprites. Higher modes deal them out by the index the caller passes.
uint32_t ParticleEmitter::BirthSprite(float effectTime, int index) {
  switch (spriteMode) {
    case 0:
    case 2:
      return spriteId.y > spriteId.x ? spriteId.x + FxRandomWord() % SpriteSpan() : spriteId.x;
    case 1:
      return spriteId.x;
    case 3:
      return spriteId.x + static_cast<uint32_t>(std::max(0, TruncToInt(effectTime * spriteFrameTime))) % SpriteSpan();
    default:
      return spriteId.x + static_cast<uint32_t>(std::max(0, index)) % SpriteSpan();
  }
}

void ParticleEmitter::BirthColor(Particle* p, float effectTime) {
  const std::vector<ParticleColorKey>& keys = colorCurve_;
  p->colorKey = 1;
  if (colorMode == 0) {
    RandomColor(keys[0], p);
    const ParticleColorKey& k = keys[1];
    float r = FxRandom(k.redMin, k.redMax), g = FxRandom(k.greenMin, k.greenMax), b = FxRandom(k.blueMin, k.blueMax);
    float segment = k.time * p->life;
    if (segment > 0) {
      p->redRate = (r - p->red) / segment;
      p->greenRate = (g - p->green) / segment;
      p->blueRate = (b - p->blue) / segment;
    } else {
      p->red = r, p->green = g, p->blue = b;
      p->redRate = p->greenRate = p->blueRate = 0;
    }
    p->nextColorKeyAge = p->life * k.time;
    return;
  }
  p->redRate = p->greenRate = p->blueRate = 0;
  // Beyond the life, so StepColor does not move to another key and the birth colour stays.
  p->nextColorKeyAge = p->life + 1;
  if (colorMode >= 2) {
    RandomColor(keys[FxRandomWord() % keys.size()], p);
    return;
  }
  // By emission time: the colour range at the emitter's progress through its window, kept for life.
  float u = (effectTime - emitWindow.x) / (emitWindow.y - emitWindow.x);
  ParticleColorKey range;
  // The negation also takes the NaN of an empty window met exactly at its start.
  if (!(u > 0)) {
    range = keys.front();
  } else if (u >= 1) {
    range = keys.back();
  } else {
    size_t i = 1;
    while (i + 1 < keys.size() && keys[i].time < u) ++i;
    const ParticleColorKey &a = keys[i - 1], &b = keys[i];
    float span = b.time - a.time;
    // Keys at 0.2 and 0.6 with u at 0.3 give 0.25, so a minimum going from 100 to 200 is mixed to
    // 125.
    float f = span > 0 ? (u - a.time) / span : 1.0f;
    auto mix = [f](float x, float y) { return x + (y - x) * f; };
    range = {u,
             mix(a.redMin, b.redMin),     mix(a.redMax, b.redMax),     mix(a.greenMin, b.greenMin),
             mix(a.greenMax, b.greenMax), mix(a.blueMin, b.blueMin),   mix(a.blueMax, b.blueMax)};
  }
  RandomColor(range, p);
}

Particle* ParticleEmitter::NewParticle(float effectTime, int index) {
  // In no list yet: position and velocity are the caller's to set, and Place has to link the
  // particle, or FreeParticles will not reach it.
  Particle* p = ParticlePool::TakeParticle();
  p->age = 0;
  // Drawn before the curves start, as their rates and key ages are worked out from it.
  p->life = FxRandom(partLife.x, partLife.y);
  p->randomFactor = FxUniform();
  p->randomWord = FxRandomWord();
  BirthScalar(p->life, p->size, p->sizeRate, p->nextSizeKeyAge, p->sizeKey, sizeCurve_);
  BirthColor(p, effectTime);
  BirthScalar(p->life, p->alpha, p->alphaRate, p->nextAlphaKeyAge, p->alphaKey, alphaCurve_);
  BirthScalar(p->life, p->spinAngle, p->spinRate, p->nextSpinKeyAge, p->spinKey, spinCurve_);
  p->rotationOffset = rotationMode == 2 ? FxRandom(0, 100.0f) : 0;
  p->spriteId = BirthSprite(effectTime, index);
  p->frameTimer = 0;
  // Seconds per sprite here, unlike mode 3, where the same setting is a rate at birth.
  p->frameTime = spriteMode == 1 || spriteMode == 2 ? spriteFrameTime : 0;
  p->next = nullptr;
  return p;
}

Point3D<float> ParticleEmitter::MovedOrigin(Point3D<float> origin, EffectInstanceBase* instance, float angle) {
  Point2D<float> offset = SumMoverOffsets(movers_.Members(), this, instance, origin, angle);
  return {origin.x + offset.x, origin.y + offset.y, origin.z};
}

void ParticleEmitter::Place(Particle* p, ParticleList* list, float angle) {
  // Modes 3 and up drop this angle and face along the flight: velocity (0, -5) gives 0 and (5, 0)
  // a quarter turn, so the velocity has to be set before the call.
  p->rotationOffset += angle;
  if (rotationMode >= 3)
    p->rotationOffset = static_cast<float>(std::atan2(static_cast<double>(p->vx), -static_cast<double>(p->vy)));
  // The list is drawn from the front, so a particle added at the back is drawn over the others and
  // one at the front under them; mode 2 tosses for it.
  bool back = addOrder == 1 || (addOrder == 2 && (FxRandomWord() & 1u));
  p->next = nullptr;
  if (!list->first) {
    list->first = list->last = p;
  } else if (back) {
    list->last->next = p;
    list->last = p;
  } else {
    p->next = list->first;
    list->first = p;
  }
}

int ParticleEmitter::UpdateParticles(float dt, ParticleList* list, EffectInstanceBase* instance,
                                     Point3D<float> origin, float angle) {
  int count = 0;
  Particle* previous = nullptr;
  const bool animate = spriteMode == 1 || spriteMode == 2;
  for (Particle* p = list->first; p;) {
    Particle* next = p->next;
    p->age += dt;
    if (p->age > p->life) {
      if (previous)
        previous->next = next;
      else
        list->first = next;
      // The tail has to step back with the removal, or Place would later append to a freed
      // particle.
      if (list->last == p) list->last = previous;
      ParticlePool::GiveParticle(p);
      p = next;
      continue;
    }
    ++count;
    // Velocity changes first and the position uses the new one: from rest, gravity 100 and dt 0.1
    // give speed 10 and a shift of 1.
    p->vx += gravity.x * dt;
    p->vy += gravity.y * dt;
    p->x += p->vx * dt;
    p->y += p->vy * dt;
    // Mode 4 turns with the flight at each step; mode 3 keeps the facing it got in Place.
    if (rotationMode == 4)
      p->rotationOffset = static_cast<float>(std::atan2(static_cast<double>(p->vx), -static_cast<double>(p->vy)));
    StepScalar(p->age, p->life, dt, p->size, p->sizeRate, p->nextSizeKeyAge, p->sizeKey, sizeCurve_);
    StepColor(*p, dt, colorCurve_);
    StepScalar(p->age, p->life, dt, p->alpha, p->alphaRate, p->nextAlphaKeyAge, p->alphaKey, alphaCurve_);
    StepScalar(p->age, p->life, dt, p->spinAngle, p->spinRate, p->nextSpinKeyAge, p->spinKey, spinCurve_);
    if (animate) {
      p->frameTimer += dt;
      // At most one sprite a step, and the surplus time is dropped, so long steps slow the
      // animation.
      if (p->frameTimer > p->frameTime) {
        p->frameTimer = 0;
        if (++p->spriteId > spriteId.y) p->spriteId = spriteId.x;
      }
    }
    previous = p;
    p = next;
  }
  // After the move, so a changed velocity shows in the next step's position, and before Emit, so
  // newborns are not touched yet.
  RunAffectors(dt, list, instance, origin, angle);
  list->live = static_cast<uint32_t>(count);
  return count;
}

void ParticleEmitter::RunAffectors(float dt, ParticleList* list, EffectInstanceBase* instance,
                                   Point3D<float> origin, float angle) {
  for (ParticleAffector* affector : affectors_.Members()) {
    if (!affector->enabled) continue;
    // An affector finishes its ticks before the next one starts, which makes the group's order
    // matter. The count is taken once, before the first tick.
    for (uint64_t n = affector->HeldTickCount(dt, instance); n > 0; --n)
      affector->Affect(list, instance, origin, position, angle);
  }
}

void ParticleEmitter::DrawParticles(float z, float power, ParticleList* list, int n, float sizeScale) {
  if (!texture_ || !enableRender || !list) return;
  DX8::SetBlendMode(blendMode);
  DX8::SetTexture(texture_->GetDeviceTexture());
  // Static and so shared by all emitters: one draw at a time may use it. A full run is sent and
  // refilled, and the rest goes out after the loop.
  static DX8::Quad run[kQuadRun];
  const uint32_t spriteCount = texture_->GetSpriteCount();
  const bool stretchBySpeed = speedStretch.x != 0 || speedStretch.y != 0;
  uint32_t queued = 0;
  int drawn = 0;
  for (Particle* p = list->first; p && drawn < n; p = p->next, ++drawn) {
    // Sprite ids come from the settings, not from the texture, so one may lie outside it; the
    // particle lives on undrawn.
    if (p->spriteId >= spriteCount) continue;
    const SpriteRecord& s = texture_->GetSprite(p->spriteId);
    float sx = p->size * sizeScale * partStretch.x, sy = p->size * sizeScale * partStretch.y;
    if (stretchBySpeed) {
      float speed = std::sqrt(p->vx * p->vx + p->vy * p->vy);
      // At speed 200 a stored 0.005 doubles the side.
      sx *= 1 + speed * speedStretch.x;
      sy *= 1 + speed * speedStretch.y;
    }
    const float hx = static_cast<float>(s.hotX), hy = static_cast<float>(s.hotY);
    // Corners are measured from the hot spot, which lands on the particle's position and is the
    // centre of the turn: width 32, hot spot 8 and scale 2 give -16 to 48.
    const float left = -hx * sx, right = (static_cast<float>(s.width) - hx) * sx;
    const float top = -hy * sy, bottom = (static_cast<float>(s.height) - hy) * sy;
    float dx[4] = {left, right, right, left}, dy[4] = {top, top, bottom, bottom};
    if (rotationMode != 0) {
      const float a = p->rotationOffset + p->spinAngle, c = std::cos(a), sn = std::sin(a);
      for (int i = 0; i < 4; ++i) {
        float rx = dx[i] * c - dy[i] * sn, ry = dx[i] * sn + dy[i] * c;
        dx[i] = rx, dy[i] = ry;
      }
    }
    // Power fades through alpha alone: 200 at power 0.5 is stored as 100.
    const uint32_t colour = ChannelByte(power * p->alpha) << 24 | ChannelByte(p->red) << 16 |
                            ChannelByte(p->green) << 8 | ChannelByte(p->blue);
    const float u[4] = {s.left, s.right, s.right, s.left}, v[4] = {s.top, s.top, s.bottom, s.bottom};
    DX8::Quad& q = run[queued];
    for (int i = 0; i < 4; ++i) q.v[i] = {p->x + dx[i], p->y + dy[i], z, colour, u[i], v[i]};
    if (++queued == kQuadRun) {
      DX8::AddQuads(run, queued);
      queued = 0;
    }
  }
  DX8::AddQuads(run, queued);
}

int ParticleEmitter::GetDrawnArea(void* state, EffectInstanceBase* instance) {
  auto* list = static_cast<ParticleList*>(state);
  if (!list || !texture_ || !enableRender) return 0;
  const uint32_t spriteCount = texture_->GetSpriteCount();
  const bool stretchBySpeed = speedStretch.x != 0 || speedStretch.y != 0;
  const float scale = instance ? instance->sizeScale : 1.0f;
  int area = 0;
  // Overlap, rotation and hot spots do not enter the sum, and the mask holds a side to 255 at
  // most.
  for (const Particle* p = list->first; p; p = p->next) {
    if (p->spriteId >= spriteCount) continue;
    const SpriteRecord& s = texture_->GetSprite(p->spriteId);
    float sx = partStretch.x * scale, sy = partStretch.y * scale;
    if (stretchBySpeed) {
      float speed = std::sqrt(p->vx * p->vx + p->vy * p->vy);
      sx *= 1 + speed * speedStretch.x;
      sy *= 1 + speed * speedStretch.y;
    }
    int w = TruncToInt(static_cast<float>(s.width) * p->size * sx) & 0xFF;
    int h = TruncToInt(static_cast<float>(s.height) * p->size * sy) & 0xFF;
    area += w * h;
  }
  return area;
}

namespace {

bool SerializeCurve(ObjectSerializator* s, std::vector<ParticleCurveKey>& keys) {
  uint32_t count = static_cast<uint32_t>(keys.size());
  if (!FxRecord::U32(s, count)) return false;
  if (s->IsLoading()) {
    // A key is three floats, 12 bytes. The count from the stream is tested before it sets the size
    // of the vector.
    if (!CountFits(s, count, 12)) return false;
    keys.assign(count, ParticleCurveKey{});
  }
  for (ParticleCurveKey& k : keys)
    if (!FxRecord::F32(s, k.time) || !FxRecord::F32(s, k.min) || !FxRecord::F32(s, k.max)) return false;
  return true;
}

bool SerializeColorCurve(ObjectSerializator* s, std::vector<ParticleColorKey>& keys) {
  uint32_t count = static_cast<uint32_t>(keys.size());
  if (!FxRecord::U32(s, count)) return false;
  if (s->IsLoading()) {
    if (!CountFits(s, count, 28)) return false;
    keys.assign(count, ParticleColorKey{});
  }
  for (ParticleColorKey& k : keys)
    if (!FxRecord::F32(s, k.time) || !FxRecord::F32(s, k.redMin) || !FxRecord::F32(s, k.redMax) ||
        !FxRecord::F32(s, k.greenMin) || !FxRecord::F32(s, k.greenMax) || !FxRecord::F32(s, k.blueMin) ||
        !FxRecord::F32(s, k.blueMax))
      return false;
  return true;
}

}  // namespace

bool ParticleEmitter::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  if (!SerializeGroupElementPart(*this, s)) return false;
  uint8_t version = kVersion;
  if (!U8(s, version) || version > kVersion) return false;
  // The order here is the stored format, and a false return leaves the fields read so far changed.
  bool ok = U8(s, blendMode) && F32(s, zOffset) && Pair(s, partLife) && Pair(s, emitWindow) &&
            F32(s, spriteFrameTime) && U8(s, spriteMode) && U8(s, rotationMode) && U8(s, colorMode) &&
            U8(s, addOrder) && U32(s, spriteId.x) && U32(s, spriteId.y) && Pair(s, gravity) && Pair(s, partStretch) &&
            Pair(s, speedStretch) && F32(s, emitRate) && U32(s, burstParticles) && F32(s, emitRateNoise) &&
            F32(s, emitNoiseSpeed) && F32(s, emitFadeIn) && Bool(s, enableRender) && Pair(s, position) &&
            F32(s, detailInfluence) && Bool(s, linkRateToSize) && SerializeCurve(s, sizeCurve_) &&
            SerializeCurve(s, spinCurve_) && SerializeCurve(s, alphaCurve_) && SerializeColorCurve(s, colorCurve_);
  if (!ok) return false;
  bool hasTexture = texture_ != nullptr;
  if (!Bool(s, hasTexture)) return false;
  std::string name = texture_ ? texture_->GetName() : std::string();
  if (hasTexture && !s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    // The keys were read straight into the members, past the setters, so they are put in order
    // here before a step uses them.
    RepairCurve(sizeCurve_, kSizeDefault);
    RepairCurve(spinCurve_, kSpinDefault);
    RepairCurve(alphaCurve_, kAlphaDefault);
    RepairCurve(colorCurve_, kColorDefault);
    // Drops the reference to the former texture, since the assignment below does not go through
    // SetTexture.
    SetTexture(nullptr);
    if (hasTexture) {
      // The manager hands over a reference of its own.
      texture_ = TextureManager::Get()->GetTexture(name, true);
    }
    // Version 1 ends with a flag and two words that are not kept; they are read so the stream
    // stands at the end of the record for whatever follows.
    if (version == 1) {
      bool unusedFlag = false;
      uint32_t unused[2] = {0, 0};
      if (!Bool(s, unusedFlag) || !U32(s, unused[0]) || !U32(s, unused[1])) return false;
    }
  }
  return true;
}

VYR_CLASS(ParticleEmitter, EffectElement)

}  // namespace Vyr
