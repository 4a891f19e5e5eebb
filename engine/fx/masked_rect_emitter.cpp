/*
 * Turns one channel of a texture sprite into a byte grid and uses it as a spawn probability map
 * over the emitter's rectangle. The setters and loading all end in UpdateMask, which either fills
 * the grid or leaves it empty. Emit then tests each candidate position against the grid and drops
 * those that fail. An empty grid means no masking, so particles are born over the whole rectangle.
 */
#include "engine/fx/masked_rect_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/emitter_mover.h"
#include "engine/fx/fx_record.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

namespace Vyr {

namespace {
Texture* LoadTexture(const std::string& name) { return TextureManager::Get()->GetTexture(name, true); }
}  // namespace

VYR_CLASS(MaskedRectEmitter, RectEmitter)
VYR_BUILDABLE_FROM_STREAMS(MaskedRectEmitter)

void MaskedRectEmitter::RegisterProperties(CppClass* cls) {
  using M = MaskedRectEmitter;
  // The mask properties write through the setters, not the fields, so that each edit also rebuilds
  // the grid.
  cls->AddValueProperty(new GetSetPointerProp<M, Texture>(
      "Mask Tex.", 0, Texture::StaticClass(), [](M& e) { return e.GetMaskTexture(); },
      [](M& e, Texture* t) { e.SetMaskTexture(t); }));
  cls->AddValueProperty(new GetSetMemberProp<M, uint32_t>(
      "Mask Sprite", 0, [](M& e) { return e.GetMaskSprite(); }, [](M& e, const uint32_t& v) { e.SetMaskSprite(v); }));
  cls->AddValueProperty(new GetSetMemberProp<M, uint8_t>(
      "Mask Channel", 0, [](M& e) { return e.GetMaskChannel(); }, [](M& e, const uint8_t& v) { e.SetMaskChannel(v); }));
  AddEmitterGroupProperties(cls);
  cls->AddValueProperty(new GetSetMemberProp<M, float>(
      "Mask Multiply", 0, [](M& e) { return e.GetMaskMultiply(); }, [](M& e, const float& v) { e.SetMaskMultiply(v); }));
}

MaskedRectEmitter::~MaskedRectEmitter() {
  if (maskTexture_) maskTexture_->Release();
}

void MaskedRectEmitter::SetMaskTexture(Texture* texture) {
  // The new reference is taken before the old one is dropped, so setting the texture already held
  // cannot release its last reference in between.
  if (texture) texture->AddRef();
  if (maskTexture_) maskTexture_->Release();
  maskTexture_ = texture;
  UpdateMask();
}

void MaskedRectEmitter::SetMaskSprite(uint32_t sprite) {
  maskSprite_ = sprite;
  UpdateMask();
}

void MaskedRectEmitter::SetMaskChannel(uint8_t channel) {
  maskChannel_ = channel;
  UpdateMask();
}

void MaskedRectEmitter::SetMaskMultiply(float multiply) {
  maskMultiply_ = multiply;
  UpdateMask();
}

void MaskedRectEmitter::FreeMask() {
  mask_.clear();
  mask_.shrink_to_fit();
  maskWidth_ = maskHeight_ = 0;
}

// Any failure here frees the mask, which makes Emit spawn unmasked. That differs from a mask full
// of zeros, which lets no particle through.
void MaskedRectEmitter::UpdateMask() {
  if (!maskTexture_) {
    FreeMask();
    return;
  }
  // The range test must come first, because GetSprite is only asked for an index below the count.
  if (maskSprite_ >= maskTexture_->GetSpriteCount() || maskTexture_->GetSprite(maskSprite_).composite) {
    FreeMask();
    Log(LOG_WARNING,
        "MaskedRectEmitter::UpdateMask() -> Can't extract mask - invalid sprite id (multisprite or out of range)");
    return;
  }
  const SpriteRecord& sprite = maskTexture_->GetSprite(maskSprite_);
  const uint32_t width = sprite.width, height = sprite.height;
  RgbaImage image(width, height);
  if (!image.IsEmpty()) image.Fill(0);
  // The sprite table is read from a file: its corners may be any float.
  const auto left = Saturate<int32_t>(static_cast<float>(maskTexture_->GetWidth()) * sprite.left);
  // Sprite corners are fractions of the texture size: 0.5 on a texture 256 high gives row 128.
  const auto top = Saturate<int32_t>(static_cast<float>(maskTexture_->GetHeight()) * sprite.top);
  if (image.IsEmpty() || !DX8::CopyImageFromTexture(image, maskTexture_->GetDeviceTexture(), left, top,
                                                    static_cast<int32_t>(width), static_cast<int32_t>(height))) {
    Log(LOG_WARNING, "Failed to extract mask from texture...");
    FreeMask();
    return;
  }
  // Cells are reallocated only when their number changes; old values need no clearing because the
  // loop below overwrites each one.
  if (mask_.size() != size_t(width) * height) mask_.assign(size_t(width) * height, 0);
  maskWidth_ = width;
  maskHeight_ = height;
  for (size_t i = 0; i < mask_.size(); ++i) {
    const uint8_t* px = image.pixels + i * 4;  // blue, green, red, alpha
    float c;
    switch (maskChannel_) {
      case 0: c = px[3]; break;
      case 1: c = px[2]; break;
      case 2: c = px[1]; break;
      case 3: c = px[0]; break;
      // The mean of the three colours: 30, 60 and 90 give 60, which a multiplier of 2 stores as
      // 120.
      case 4: c = (float(px[0]) + float(px[1]) + float(px[2])) / 3.0f; break;
      default: c = 0; break;  // no channel: an empty mask
    }
    // Negative gains give 0.
    mask_[i] = static_cast<uint8_t>(std::clamp(c * maskMultiply_, 0.0f, 255.0f));
  }
}

int MaskedRectEmitter::Emit(float dt, Point3D<float> origin, float angle, ParticleList* list,
                            EffectInstanceBase* instance) {
  // This is the number of tries, not of births. Rejected tries are not repeated, so a darker mask
  // lowers the emission rate, and only the kept ones are returned.
  const int n = EmitCount(dt, list, instance);
  if (n < 1) return 0;
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    const float u1 = FxUniform(), u2 = FxUniform();
    if (!mask_.empty()) {
      // The threshold runs from 2 to 255, so cells of 0 or 1 never pass and 255 always does. A
      // cell of 128 passes for 127 of the 254 values, which is half.
      const uint32_t threshold = FxRandomWord() % 254 + 2;
      // The min keeps a draw of 1, or a product rounded up to the width, inside the last column.
      const uint32_t column = std::min(maskWidth_ - 1, static_cast<uint32_t>(static_cast<float>(maskWidth_) * u1));
      const uint32_t row = std::min(maskHeight_ - 1, static_cast<uint32_t>(static_cast<float>(maskHeight_) * u2));
      if (mask_[size_t(row) * maskWidth_ + column] < threshold) continue;
    }
    Particle* p = NewParticle(instance->effectTime, i);
    // The draws that chose the cell also place the particle, so the mask stretches over the
    // rectangle. With a width of 100, a draw of 0.25 gives -25 from the centre.
    const auto dx = static_cast<float>(double(rectSize_.x) * (double(u1) - 0.5));
    const auto dy = static_cast<float>(double(rectSize_.y) * (double(u2) - 0.5));
    Launch(p, origin, angle, dx, dy);
    Place(p, list, angle);
    ++kept;
  }
  return kept;
}

bool MaskedRectEmitter::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  // The order of these calls is the stream layout, and the first failure stops the rest.
  if (!SerializeOwnFields(s) || !ParticleEmitter::Serialize(s) || !ExactVersion(s, 1) || !U32(s, maskSprite_))
    return false;
  bool hasTexture = maskTexture_ != nullptr;
  if (!Bool(s, hasTexture)) return false;
  std::string name = maskTexture_ ? maskTexture_->GetName() : std::string();
  if (hasTexture && !s->SerializeString(name)) return false;
  if (!F32(s, maskMultiply_)) return false;
  // Loading sets the fields directly and rebuilds once, after sprite and multiplier have been
  // read. The channel is not in the stream, so it returns to alpha.
  if (s->IsLoading()) {
    if (maskTexture_) maskTexture_->Release();
    maskTexture_ = hasTexture ? LoadTexture(name) : nullptr;
    maskChannel_ = 0;
    UpdateMask();
  }
  return true;
}

}  // namespace Vyr
