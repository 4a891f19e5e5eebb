#pragma once
// A rectangle emitter masked by a channel of a sprite: particles are born where the mask lets them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/fx/particle_emitter.h"
#include "engine/fx/rect_emitter.h"

namespace Vyr {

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

}  // namespace Vyr
