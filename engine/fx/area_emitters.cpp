/*
 * Emits particles over a rectangle, a rectangle thinned by a texture mask, or a ring sector. Each
 * Emit asks EmitCount how many births to try, then makes and positions the particles and hands
 * them to Place. The size setters rescale emitRate before storing the new size, so continuous
 * emission keeps its density when the rate is linked. The mask is a cached byte grid that the mask
 * setters and loading rebuild through UpdateMask, and Emit only reads it.
 */
#include "engine/fx/area_emitters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/fx/effect_instance.h"
#include "engine/fx/emitter_mover.h"
#include "engine/fx/fx_record.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

namespace Vyr {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

float Signed() { return 2.0f * FxUniform() - 1.0f; }

}  // namespace

void RectEmitter::RegisterProperties(CppClass* cls) {
  AddMemberField<RectEmitter>(cls, "Speed", &RectEmitter::speed);
  AddMemberField<RectEmitter>(cls, "Speed Variation", &RectEmitter::speedVariation);
  // The size goes through its setter, since writing the field alone would leave a linked emitRate
  // unscaled.
  cls->AddValueProperty(new GetSetMemberProp<RectEmitter, Point2D<float>>(
      "Rect Size", 0, [](RectEmitter& e) { return e.GetRectSize(); },
      [](RectEmitter& e, const Point2D<float>& v) { e.SetRectSize(v); }));
  AddEmitterGroupProperties(cls);
}

void MaskedRectEmitter::RegisterProperties(CppClass* cls) {
  using M = MaskedRectEmitter;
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

void RadialEmitter::RegisterProperties(CppClass* cls) {
  using R = RadialEmitter;
  AddMemberField<R>(cls, "Speed Min", &R::speedMin);
  AddMemberField<R>(cls, "Speed Max", &R::speedMax);
  cls->AddValueProperty(new GetSetMemberProp<R, float>(
      "Center. Dist. Min", 0, [](R& e) { return e.GetDistMin(); }, [](R& e, const float& v) { e.SetDistMin(v); }));
  cls->AddValueProperty(new GetSetMemberProp<R, float>(
      "Center. Dist. Max", 0, [](R& e) { return e.GetDistMax(); }, [](R& e, const float& v) { e.SetDistMax(v); }));
  cls->AddValueProperty(new GetSetMemberProp<R, float>(
      "Angle Min", 0, [](R& e) { return e.GetAngleMin() * kRadToDeg; },
      [](R& e, const float& v) { e.SetAngleMin(v * kDegToRad); }));
  cls->AddValueProperty(new GetSetMemberProp<R, float>(
      "Angle Max", 0, [](R& e) { return e.GetAngleMax() * kRadToDeg; },
      [](R& e, const float& v) { e.SetAngleMax(v * kDegToRad); }));
  AddMemberField<R>(cls, "Uniform Bursts", &R::uniformBursts);
  AddMemberField<R>(cls, "Advanced\\Emitter Scale", &R::emitterScale);
  AddEmitterGroupProperties(cls);
}

namespace {

Texture* LoadTexture(const std::string& name) { return TextureManager::Get()->GetTexture(name, true); }

}  // namespace

// ---- rectangle ----

void RectEmitter::SetRectSize(Point2D<float> size) {
  // A linked rate follows the area: going from 100 by 100 to 200 by 100 doubles emitRate. Bursts
  // are left alone, and an old area of 0 is skipped because it would divide by zero.
  if (linkRateToSize && burstParticles == 0) {
    const float oldArea = std::fabs(rectSize_.x) * std::fabs(rectSize_.y);
    if (oldArea != 0) emitRate *= std::fabs(size.x) * std::fabs(size.y) / oldArea;
  }
  rectSize_ = size;
}

void RectEmitter::Launch(Particle* p, Point3D<float> origin, float angle, float dx, float dy) {
  const float sx = Signed() * speedVariation.x + speed.x;
  const float sy = Signed() * speedVariation.y + speed.y;
  const float ex = position.x + dx, ey = position.y + dy;
  // Without a turn the rotation below would give the same values, so the sine and cosine are
  // skipped.
  if (angle == 0) {
    p->x = origin.x + ex;
    p->y = origin.y + ey;
    p->vx = sx;
    p->vy = sy;
    return;
  }
  const float c = std::cos(angle), s = std::sin(angle);
  p->x = origin.x + ex * c - ey * s;
  p->y = origin.y + ex * s + ey * c;
  p->vx = sx * c - sy * s;
  p->vy = sx * s + sy * c;
}

int RectEmitter::Emit(float dt, Point3D<float> origin, float angle, ParticleList* list,
                      EffectInstanceBase* instance) {
  const int n = EmitCount(dt, list, instance);
  if (n < 1) return 0;
  origin = MovedOrigin(origin, instance, angle);
  for (int i = 0; i < n; ++i) {
    Particle* p = NewParticle(instance->effectTime, i);
    // The offset reaches the full rectSize_ to either side of the position, so a size of 100
    // covers 200 units, from -100 to 100.
    const float dx = Signed() * rectSize_.x;
    const float dy = Signed() * rectSize_.y;
    Launch(p, origin, angle, dx, dy);
    Place(p, list, angle);
  }
  return n;
}

// Kept apart from Serialize so that MaskedRectEmitter can put the rectangle's fields before the
// base block and its own after it. Values go straight into rectSize_, past the setter, so loading
// does not rescale emitRate.
bool RectEmitter::SerializeOwnFields(ObjectSerializator* s) {
  using namespace FxRecord;
  return ExactVersion(s, 1) && Pair(s, speed) && Pair(s, speedVariation) && Pair(s, rectSize_);
}

bool RectEmitter::Serialize(ObjectSerializator* s) { return SerializeOwnFields(s) && ParticleEmitter::Serialize(s); }

// ---- masked rectangle ----

MaskedRectEmitter::~MaskedRectEmitter() {
  if (maskTexture_) maskTexture_->Release();
}

void MaskedRectEmitter::SetMaskTexture(Texture* texture) {
  // Taking the new reference before dropping the old one keeps the texture alive when the same one
  // is set again.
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

// The gain is applied with clamping when the mask is built, so a new gain needs the texture again;
// the old bytes have lost what was cut off.
void MaskedRectEmitter::SetMaskMultiply(float multiply) {
  maskMultiply_ = multiply;
  UpdateMask();
}

void MaskedRectEmitter::FreeMask() {
  mask_.clear();
  mask_.shrink_to_fit();
  maskWidth_ = maskHeight_ = 0;
}

void MaskedRectEmitter::UpdateMask() {
  if (!maskTexture_) {
    FreeMask();
    return;
  }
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
  // Corners are fractions of the texture size: 0.25 in a texture 256 high starts at row 64.
  const auto top = Saturate<int32_t>(static_cast<float>(maskTexture_->GetHeight()) * sprite.top);
  if (image.IsEmpty() || !DX8::CopyImageFromTexture(image, maskTexture_->GetDeviceTexture(), left, top,
                                                    static_cast<int32_t>(width), static_cast<int32_t>(height))) {
    Log(LOG_WARNING, "Failed to extract mask from texture...");
    FreeMask();
    return;
  }
  // Multiplying as size_t keeps large sizes from wrapping at 32 bits. Old bytes may stay when the
  // count is unchanged, as the loop below overwrites every one.
  if (mask_.size() != size_t(width) * height) mask_.assign(size_t(width) * height, 0);
  maskWidth_ = width;
  maskHeight_ = height;
  for (size_t i = 0; i < mask_.size(); ++i) {
    const uint8_t* px = image.pixels + i * 4;  // blue, green, red, alpha
    float c;
    // A channel above 4 fills the mask with zeros, which makes Emit reject every try, unlike an
    // empty mask_, which lets all of them through.
    switch (maskChannel_) {
      case 0: c = px[3]; break;
      case 1: c = px[2]; break;
      case 2: c = px[1]; break;
      case 3: c = px[0]; break;
      case 4: c = (float(px[0]) + float(px[1]) + float(px[2])) / 3.0f; break;
      default: c = 0; break;  // no channel: an empty mask
    }
    // Negative gains give 0.
    mask_[i] = static_cast<uint8_t>(std::clamp(c * maskMultiply_, 0.0f, 255.0f));
  }
}

int MaskedRectEmitter::Emit(float dt, Point3D<float> origin, float angle, ParticleList* list,
                            EffectInstanceBase* instance) {
  const int n = EmitCount(dt, list, instance);
  if (n < 1) return 0;
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    // The same two draws pick the mask cell and the position, so a particle appears where the mask
    // was tested.
    const float u1 = FxUniform(), u2 = FxUniform();
    if (!mask_.empty()) {
      // The threshold runs from 2 to 255, so the mask byte acts as a probability: 0 and 1 never
      // pass, 128 passes 127 of the 254 values, which is half, and 255 always passes.
      const uint32_t threshold = FxRandomWord() % 254 + 2;
      const uint32_t column = std::min(maskWidth_ - 1, static_cast<uint32_t>(static_cast<float>(maskWidth_) * u1));
      const uint32_t row = std::min(maskHeight_ - 1, static_cast<uint32_t>(static_cast<float>(maskHeight_) * u2));
      if (mask_[size_t(row) * maskWidth_ + column] < threshold) continue;
    }
    Particle* p = NewParticle(instance->effectTime, i);
    // Here the size is the full extent: 100 spans -50 to 50.
    const auto dx = static_cast<float>(double(rectSize_.x) * (double(u1) - 0.5));
    const auto dy = static_cast<float>(double(rectSize_.y) * (double(u2) - 0.5));
    Launch(p, origin, angle, dx, dy);
    Place(p, list, angle);
    ++kept;
  }
  // Rejected tries are not repeated, so the result can be less than the count EmitCount gave.
  return kept;
}

bool MaskedRectEmitter::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  if (!SerializeOwnFields(s) || !ParticleEmitter::Serialize(s) || !ExactVersion(s, 1) || !U32(s, maskSprite_))
    return false;
  bool hasTexture = maskTexture_ != nullptr;
  if (!Bool(s, hasTexture)) return false;
  std::string name = maskTexture_ ? maskTexture_->GetName() : std::string();
  if (hasTexture && !s->SerializeString(name)) return false;
  if (!F32(s, maskMultiply_)) return false;
  // The texture is assigned without AddRef, so the reference the destructor releases has to come
  // from the lookup. The channel is not in the record and falls back to alpha. UpdateMask runs
  // last because it needs the sprite, gain, texture and channel in place.
  if (s->IsLoading()) {
    if (maskTexture_) maskTexture_->Release();
    maskTexture_ = hasTexture ? LoadTexture(name) : nullptr;
    maskChannel_ = 0;
    UpdateMask();
  }
  return true;
}

// ---- radial ----

RadialEmitter::RadialEmitter(std::string name) : ParticleEmitter(std::move(name)) { emitRate = 10.0f; }

void RadialEmitter::SetAngleMin(float b) {
  // The factor uses the old range, so it has to be computed before angleMin_ changes: with -45 to
  // 45 degrees, a new minimum of -135 doubles the rate. An empty old range is skipped because it
  // would divide by zero.
  if (RateLinked() && angleMax_ - angleMin_ != 0) emitRate *= (angleMax_ - b) / (angleMax_ - angleMin_);
  angleMin_ = b;
}

void RadialEmitter::SetAngleMax(float b) {
  if (RateLinked() && angleMax_ - angleMin_ != 0) emitRate *= (b - angleMin_) / (angleMax_ - angleMin_);
  angleMax_ = b;
}

void RadialEmitter::SetDistMin(float r) {
  // The ring's area grows with the difference of the squared distances, and the floor of 100 keeps
  // both terms positive.
  if (RateLinked())
    emitRate *= std::max(100.0f, distMax_ * distMax_ - r * r) / std::max(100.0f, distMax_ * distMax_ - distMin_ * distMin_);
  distMin_ = r;
}

void RadialEmitter::SetDistMax(float r) {
  // From distances 0 and 0, a new maximum of 20 gives 400 / 100, four times the rate, while one up
  // to 10 changes nothing.
  if (RateLinked())
    emitRate *= std::max(100.0f, r * r - distMin_ * distMin_) / std::max(100.0f, distMax_ * distMax_ - distMin_ * distMin_);
  distMax_ = r;
}

int RadialEmitter::Emit(float dt, Point3D<float> origin, float angle, ParticleList* list,
                        EffectInstanceBase* instance) {
  const int n = EmitCount(dt, list, instance);
  if (n < 1) return 0;
  origin = MovedOrigin(origin, instance, angle);
  const float c = std::cos(angle), s = std::sin(angle);
  const float cx = origin.x + position.x * c - position.y * s;
  const float cy = origin.y + position.x * s + position.y * c;
  const bool uniform = uniformBursts && burstParticles > 0;
  // Dividing by n leaves out the end angle, so on a full circle the first and last particles do
  // not coincide: from 0, four land at 0, 90, 180 and 270 degrees.
  const float step = (angleMax_ - angleMin_) / static_cast<float>(n);
  for (int k = 0; k < n; ++k) {
    const float phi = uniform ? angle + angleMin_ + static_cast<float>(k) * step
                              : angle + angleMin_ + FxUniform() * (angleMax_ - angleMin_);
    Particle* p = NewParticle(instance->effectTime, k);
    // A phi of 0 points to negative y. emitterScale applies after the turn, along fixed axes, and
    // shapes both distance and speed, so (2, 1) stretches a ring into an ellipse.
    const float dirX = std::sin(phi) * emitterScale.x, dirY = -std::cos(phi) * emitterScale.y;
    const float d = FxRandom(distMin_, distMax_);
    const float v = FxRandom(speedMin, speedMax);
    p->x = cx + d * dirX;
    p->y = cy + d * dirY;
    p->vx = v * dirX;
    p->vy = v * dirY;
    Place(p, list, angle);
  }
  return n;
}

bool RadialEmitter::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  // Saving writes kVersion and every field. Loading skips uniformBursts below version 2 and
  // emitterScale below 3, which keep their current values, and a version above kVersion is
  // refused.
  uint8_t version = kVersion;
  if (!U8(s, version) || version > kVersion) return false;
  if (!F32(s, speedMin) || !F32(s, speedMax) || !F32(s, angleMin_) || !F32(s, angleMax_) || !F32(s, distMin_) ||
      !F32(s, distMax_))
    return false;
  if (version >= 2 && !Bool(s, uniformBursts)) return false;
  if (version >= 3 && !Pair(s, emitterScale)) return false;
  return ParticleEmitter::Serialize(s);
}

VYR_CLASS(RectEmitter, ParticleEmitter)
VYR_BUILDABLE_FROM_STREAMS(RectEmitter)
VYR_CLASS(MaskedRectEmitter, RectEmitter)
VYR_BUILDABLE_FROM_STREAMS(MaskedRectEmitter)
VYR_CLASS(RadialEmitter, ParticleEmitter)
VYR_BUILDABLE_FROM_STREAMS(RadialEmitter)

}  // namespace Vyr
