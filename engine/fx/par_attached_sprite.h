#pragma once
// An effect element that draws a sprite of a texture's sprite table on every live particle of an
// emitter of the same effect; it draws only in an instance's drawing pass and counts no particles.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"

namespace Vyr {

class Texture;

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
