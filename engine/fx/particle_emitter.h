#pragma once
// The emitter base: the pooled particle record, the per-instance particle list, emission counts,
// the birth, update and drawing of particles, and the fields that every emitter shares. A concrete
// emitter adds only where particles appear and how fast they start.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"

namespace Vyr {

class Texture;
class ParticleAffector;
class EmitterMover;

struct Particle {
  float x, y;
  float vx, vy;
  float red, green, blue, alpha;
  float redRate, greenRate, blueRate, alphaRate;
  float nextColorKeyAge, nextAlphaKeyAge;
  float size, sizeRate, nextSizeKeyAge;
  float age, life;
  float rotationOffset, spinAngle, spinRate, nextSpinKeyAge;
  uint32_t spriteId;
  float frameTimer, frameTime;
  Particle* next;
  uint8_t colorKey, alphaKey, sizeKey, spinKey;
  float randomFactor;
  uint32_t randomWord;
};

// An emitter's state for one instance.
struct ParticleList {
  Particle* first;
  Particle* last;
  // Continuous emission: the fraction of a particle carried to the next frame; bursts: seconds to
  // the next burst.
  float carry;
  // A number unique to the list among the live ones: where the emission noise samples.
  uint32_t id;
  // The particles alive after the last update.
  uint32_t live;
};

// Pooled particle and list records: no heap call per particle, freed records reused at once.
namespace ParticlePool {
Particle* TakeParticle();
void GiveParticle(Particle* particle);
ParticleList* TakeList();
void GiveList(ParticleList* list);
}  // namespace ParticlePool

struct ParticleCurveKey {
  float time, min, max;
};
struct ParticleColorKey {
  float time, redMin, redMax, greenMin, greenMax, blueMin, blueMax;
};

// The visual random generator's next value in [0, 1), and in [a, b]: effects draw as often as frames come.
float FxUniform();
float FxRandom(float a, float b);
uint32_t FxRandomWord();
// Float to int without undefined behaviour: what is not a number gives 0, the rest is truncated
// towards 0 and held within 30 bits.
int32_t TruncToInt(double v);
// The low 8 bits of a colour channel's integer part, as particles are drawn.
uint32_t ChannelByte(float v);

class ParticleEmitter : public DynGroupHelper<EffectElement> {
  VYR_DECLARE_CLASS(ParticleEmitter)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : VyrGroup { AFFECTORS = 0, MOVERS = 1 };
  static constexpr uint8_t kVersion = 2;
  // Quads handed to the batch at a time.
  static constexpr uint32_t kQuadRun = 225;
  // Keys a curve may hold: the particle's key index is a byte.
  static constexpr size_t kMaxCurveKeys = 255;
  // What one emitter may add in an update and keep alive, whatever its record asks: the built
  // effects burst at most 60 particles, emit at most 220 a second (55 in the longest step) and keep
  // a few hundred alive. Past these an effect file could freeze a frame or fill the memory; the hold
  // is logged once per emitter.
  static constexpr int32_t kMaxEmittedPerUpdate = 4096;
  static constexpr uint32_t kMaxLiveParticles = 16384;

  explicit ParticleEmitter(std::string name = "unnamed");
  ~ParticleEmitter() override;

  using DynGroupHelper<EffectElement>::Update;
  // Ages, moves and culls the particles and runs the affectors, emits, and draws when asked; a step
  // not above 0 only draws.
  int Update(float dt, Point3D<float> origin, float angle, float power, bool draw, void* state,
             EffectInstanceBase* instance) override;
  // Emits this step's new particles into the list; returns how many.
  virtual int Emit(float dt, Point3D<float> origin, float angle, ParticleList* list, EffectInstanceBase* instance) = 0;
  void* CreateState() override;
  void DestroyState(void* state) override;
  void MoveParticles(float dx, float dy, void* state, EffectInstanceBase* instance) override;
  int GetDrawnArea(void* state, EffectInstanceBase* instance) override;
  void ResetState(bool clear, void* state, EffectInstanceBase* instance) override;
  // The base part of the record (after the concrete emitter's own fields).
  bool Serialize(ObjectSerializator* serializator) override;

  // The process-wide detail multiplier that scales emission.
  static float GetDetailMultiplier();
  static void SetDetailMultiplier(float multiplier);

  // The steps a concrete emitter's Update strings together.
  int UpdateParticles(float dt, ParticleList* list, EffectInstanceBase* instance, Point3D<float> origin, float angle);
  // How many particles this step emits, held by HoldEmission.
  int EmitCount(float dt, ParticleList* list, EffectInstanceBase* instance);
  // `wanted` held to what the emitter may still add to the list in this update.
  int HoldEmission(int64_t wanted, const ParticleList* list, const EffectInstanceBase* instance);
  Particle* NewParticle(float effectTime, int index);
  void DrawParticles(float z, float power, ParticleList* list, int n, float sizeScale);
  // The emission point moved by the enabled movers.
  Point3D<float> MovedOrigin(Point3D<float> origin, EffectInstanceBase* instance, float angle);
  // Links a new particle by the add order; the rotation offset is turned by the angle first and
  // follows the velocity in rotation modes 3 and above.
  void Place(Particle* p, ParticleList* list, float angle);
  static int CountParticles(const ParticleList* list);
  // The particle list the instance keeps for the element at `index` when that element is a particle
  // emitter other than `reader`; null otherwise, so that no other element's state is read as a list.
  static ParticleList* ListOfElement(EffectInstanceBase* instance, uint32_t index, const EffectElement* reader);

  // The texture, with a reference; null for none.
  void SetTexture(Texture* texture);
  Texture* GetTexture() const { return texture_; }
  // Replaces a curve; a curve breaking the key rules is repaired.
  void SetSizeCurve(std::vector<ParticleCurveKey> keys);
  void SetSpinCurve(std::vector<ParticleCurveKey> keys);
  void SetAlphaCurve(std::vector<ParticleCurveKey> keys);
  void SetColorCurve(std::vector<ParticleColorKey> keys);
  const std::vector<ParticleCurveKey>& SizeCurve() const { return sizeCurve_; }
  const std::vector<ParticleCurveKey>& SpinCurve() const { return spinCurve_; }
  const std::vector<ParticleCurveKey>& AlphaCurve() const { return alphaCurve_; }
  const std::vector<ParticleColorKey>& ColorCurve() const { return colorCurve_; }
  const std::list<ParticleAffector*>& Affectors() const;
  const std::list<EmitterMover*>& Movers() const;

  // Properties.
  Point2D<float> position{0, 0};
  float emitRate = 25.0f;
  float emitFadeIn = 0;
  uint32_t burstParticles = 0;
  float emitRateNoise = 0;
  float emitNoiseSpeed = 0;
  Point2D<float> emitWindow{0, 1.0f};
  Point2D<float> partLife{1.0f, 1.0f};
  bool enableRender = true;
  bool linkRateToSize = false;
  Point2D<uint32_t> spriteId{1, 1};
  uint8_t spriteMode = 0;
  float spriteFrameTime = 0.1f;
  uint8_t blendMode = 1;
  uint8_t rotationMode = 0;
  float zOffset = 0;
  Point2D<float> partStretch{1.0f, 1.0f};
  Point2D<float> speedStretch{0, 0};
  Point2D<float> gravity{0, 0};
  uint8_t addOrder = 0;
  uint8_t colorMode = 0;
  float detailInfluence = 1.0f;

 protected:
  // The two child groups, set up by the constructor.
  StdListDynGroup<ParticleAffector>& AffectorGroup() { return affectors_; }
  StdListDynGroup<EmitterMover>& MoverGroup() { return movers_; }

 private:
  void RunAffectors(float dt, ParticleList* list, EffectInstanceBase* instance, Point3D<float> origin, float angle);
  // The sprite a particle is born with.
  uint32_t BirthSprite(float effectTime, int index);
  // The sprite ids above the sprite mode's range use its minimum.
  uint32_t SpriteSpan() const;
  void BirthColor(Particle* p, float effectTime);

  Texture* texture_ = nullptr;  // one reference
  bool holdLogged_ = false;
  std::vector<ParticleCurveKey> sizeCurve_, spinCurve_, alphaCurve_;
  std::vector<ParticleColorKey> colorCurve_;
  StdListDynGroup<ParticleAffector> affectors_;
  StdListDynGroup<EmitterMover> movers_;
};

// The "Affectors" and "Movers" group properties every concrete emitter registers.
void AddEmitterGroupProperties(CppClass* cls);

// Repairs a curve that breaks the key rules (fewer than two keys, a first time above 0, a last
// time below 1, times out of order or not finite, more keys than a particle can index).
void RepairCurve(std::vector<ParticleCurveKey>& keys, const ParticleCurveKey& fallback);
void RepairCurve(std::vector<ParticleColorKey>& keys, const ParticleColorKey& fallback);

}  // namespace Vyr
