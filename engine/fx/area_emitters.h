#pragma once
// Emitters that give birth to particles over an area around the emitter's position: a rectangle, a
// rectangle masked by a channel of a sprite, and a ring sector that shoots particles outward.
#include <cstdint>
#include <vector>

#include "engine/fx/particle_emitter.h"

namespace Vyr {

class RectEmitter : public ParticleEmitter {
  VYR_DECLARE_CLASS(RectEmitter)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit RectEmitter(std::string name = "unnamed") : ParticleEmitter(std::move(name)) {}
  int Emit(float dt, Point3D<float> origin, float angle, ParticleList* list, EffectInstanceBase* instance) override;
  bool Serialize(ObjectSerializator* serializator) override;

  // With the rate linked to the size, continuous emission keeps its density.
  void SetRectSize(Point2D<float> size);
  Point2D<float> GetRectSize() const { return rectSize_; }

  Point2D<float> speed{0, -15.0f};
  Point2D<float> speedVariation{0, 0};

 protected:
  // Places and launches a made particle at offset (dx, dy) from the emitter's position.
  void Launch(Particle* p, Point3D<float> origin, float angle, float dx, float dy);
  bool SerializeOwnFields(ObjectSerializator* serializator);

  Point2D<float> rectSize_{100.0f, 100.0f};
};

class MaskedRectEmitter : public RectEmitter {
  VYR_DECLARE_CLASS(MaskedRectEmitter)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit MaskedRectEmitter(std::string name = "unnamed") : RectEmitter(std::move(name)) {}
  ~MaskedRectEmitter() override;
  int Emit(float dt, Point3D<float> origin, float angle, ParticleList* list, EffectInstanceBase* instance) override;
  bool Serialize(ObjectSerializator* serializator) override;

  // Each setter rebuilds the mask.
  void SetMaskTexture(Texture* texture);
  void SetMaskSprite(uint32_t sprite);
  void SetMaskChannel(uint8_t channel);
  void SetMaskMultiply(float multiply);
  Texture* GetMaskTexture() const { return maskTexture_; }
  uint32_t GetMaskSprite() const { return maskSprite_; }
  uint8_t GetMaskChannel() const { return maskChannel_; }
  float GetMaskMultiply() const { return maskMultiply_; }
  // Rebuilds the mask from the texture, sprite, channel and gain.
  void UpdateMask();
  const std::vector<uint8_t>& Mask() const { return mask_; }
  uint32_t MaskWidth() const { return maskWidth_; }
  uint32_t MaskHeight() const { return maskHeight_; }

 private:
  void FreeMask();

  Texture* maskTexture_ = nullptr;  // one reference
  uint32_t maskSprite_ = 0;
  uint8_t maskChannel_ = 0;
  float maskMultiply_ = 1.0f;
  std::vector<uint8_t> mask_;  // width × height, top row first; empty: no mask
  uint32_t maskWidth_ = 0, maskHeight_ = 0;
};

class RadialEmitter : public ParticleEmitter {
  VYR_DECLARE_CLASS(RadialEmitter)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  explicit RadialEmitter(std::string name = "unnamed");
  int Emit(float dt, Point3D<float> origin, float angle, ParticleList* list, EffectInstanceBase* instance) override;
  bool Serialize(ObjectSerializator* serializator) override;

  // Setters that keep the density of continuous emission when the rate is linked to the size.
  void SetAngleMin(float radians);
  void SetAngleMax(float radians);
  void SetDistMin(float distance);
  void SetDistMax(float distance);
  float GetAngleMin() const { return angleMin_; }
  float GetAngleMax() const { return angleMax_; }
  float GetDistMin() const { return distMin_; }
  float GetDistMax() const { return distMax_; }

  float speedMin = 100.0f;
  float speedMax = 100.0f;
  bool uniformBursts = true;
  Point2D<float> emitterScale{1.0f, 1.0f};

 private:
  bool RateLinked() const { return linkRateToSize && burstParticles == 0; }

  float angleMin_ = -45.0f * 0.017453292f;
  float angleMax_ = 45.0f * 0.017453292f;
  float distMin_ = 0;
  float distMax_ = 0;
};

}  // namespace Vyr
