#pragma once
// An effect element that draws one sprite of a texture's sprite table per instance, following the
// instance (glows, flashes, halos); it draws only in an instance's drawing pass and counts no particles.
#include <cstdint>
#include <list>
#include <string>

#include "engine/core/geometry.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"

namespace Vyr {

class EmitterMover;
class Texture;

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

}  // namespace Vyr
