#pragma once
// Effect elements that draw sprites from a texture's sprite table instead of simulating particles:
// one sprite per instance that follows the instance (glows, flashes, halos), and one sprite on
// every live particle of an emitter of the same effect. Both draw only in an instance's drawing
// pass and count no particles.
#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/fx/particle_effect.h"

namespace Vyr {

class Texture;
class EmitterMover;

class EffectAttachedSprite : public DynGroupHelper<EffectElement> {
  VYR_DECLARE_CLASS(EffectAttachedSprite)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : VyrGroup { MOVERS = 0 };

  // What an instance keeps of the sprite.
  struct State {
    float kill;  // 0..1 once the instance stopped
    float age;   // seconds the instance ran while not stopped
    int32_t randomInt;
    float randomFraction;  // in [0, 1)
  };

  explicit EffectAttachedSprite(std::string name = "unnamed");
  ~EffectAttachedSprite() override;

  using DynGroupHelper<EffectElement>::Update;
  int Update(float dt, Point3D<float> origin, float angle, float power, bool draw, void* state,
             EffectInstanceBase* instance) override;
  void* CreateState() override;
  void DestroyState(void* state) override;
  int GetDrawnArea(void* state, EffectInstanceBase* instance) override;
  // Restarts the age and the kill fade; the random values stay.
  void ResetState(bool clear, void* state, EffectInstanceBase* instance) override;
  bool Serialize(ObjectSerializator* serializator) override;

  // The texture, with a reference; null for none.
  void SetTexture(Texture* texture);
  Texture* GetTexture() const { return texture_; }
  const std::list<EmitterMover*>& Movers() const { return movers_.Members(); }

  Point2D<uint32_t> spriteId{1, 1};  // min, max
  float spriteFps = 0;               // above 0: a looping flip-book; else one random frame
  float instStartTrim = 0;
  float instFadeIn = 0;
  float killFadeOut = 0;  // seconds the sprite fades once the instance stopped; 0: at once
  float instEndTrim = 0;
  float instFadeOut = 0;
  float effectStartTrim = 0;
  float effectFadeStart = 0;
  float effectEndTrim = 0;
  float effectFadeEnd = 0;
  Point2D<float> positionOffset{0, 0};
  Point2D<float> size{1.0f, 1.0f};
  float scaleNoiseSpeed = 1.0f;
  float scaleNoiseScale = 0;
  Point2D<float> rotOffset{0, 0};  // radians, min and max
  Point2D<float> rotSpeed{0, 0};   // radians per second, min and max
  float alphaNoiseSpeed = 1.0f;
  float alphaNoiseScale = 0;
  Color colorA{0xFFFFFFFFu};
  Color colorB{0xFFFFFFFFu};
  float colorNoiseSpeed = 1.0f;
  uint8_t colorMode = 0;
  uint8_t blendMode = 2;
  uint8_t emitterId = 0;  // kept with the record; the sprite does not read it
  bool enableRender = true;

 private:
  // Progress through the sprite's life, for the colour modes that blend over it; not capped at 1.
  float LifeProgress(const State& s, const EffectInstanceBase* instance) const;
  // The colour of the colour mode before the alpha is applied.
  Color ModeColor(const State& s, float progress, const ParticleEffect* effect) const;

  Texture* texture_ = nullptr;  // one reference
  StdListDynGroup<EmitterMover> movers_;
};

class ParAttachedSprite : public EffectElement {
  VYR_DECLARE_CLASS(ParAttachedSprite)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit ParAttachedSprite(std::string name = "unnamed") : EffectElement(std::move(name)) {}
  ~ParAttachedSprite() override;

  using EffectElement::Update;
  // Draws on the particles of the emitter "Emitter ID" names; another kind of element, or this one,
  // draws nothing.
  int Update(float dt, Point3D<float> origin, float angle, float power, bool draw, void* state,
             EffectInstanceBase* instance) override;
  void* CreateState() override { return nullptr; }
  void DestroyState(void*) override {}
  int GetDrawnArea(void*, EffectInstanceBase*) override { return 0; }
  bool Serialize(ObjectSerializator* serializator) override;

  void SetTexture(Texture* texture);
  Texture* GetTexture() const { return texture_; }

  Point2D<uint32_t> spriteId{1, 1};
  Point2D<float> lifeWindow{0, 1.0f};    // fractions of each particle's life
  Point2D<float> effectWindow{0, 1.0f};  // seconds of effect time; the fades sit at these × "Effect Time"
  Point2D<float> effectFade{0, 0};       // in and out, seconds of effect time
  Point2D<float> partFade{1.0f, 1.0f};   // in and out, seconds of particle age
  Point2D<float> size{1.0f, 1.0f};
  float partSizeContrib = 0;
  float endSizeMulti = 1.0f;
  float sizeVariation = 0;
  Point2D<float> rotOffset{0, 0};
  Point2D<float> rotSpeed{0, 0};
  float partRotContrib = 0;
  Color colorA{0xFFFFFFFFu};
  Color colorB{0xFFFFFFFFu};
  float colorNoiseSpeed = 1.0f;
  uint8_t colorMode = 0;
  uint8_t blendMode = 2;
  uint8_t emitterId = 0;  // index of the emitter among the effect's elements
  bool enableRender = true;

 private:
  Texture* texture_ = nullptr;  // one reference
};

}  // namespace Vyr
