#pragma once
// A copy of an avatar's image flying from one point to another for 2.5 seconds; it holds itself
// while it flies.
#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class Texture;
}  // namespace Vyr
class OrvWindowAvatarUnlock;

class AvatarFlyer : public Vyr::RefObj {
  VYR_DECLARE_CLASS(AvatarFlyer)
 public:
  static constexpr float kSwooshAt = 0.5f, kImpactAt = 1.8f, kLifetime = 2.5f;

  // A flyer that holds itself until it has flown; `window` (may be null) starts its reveal at impact.
  static AvatarFlyer* Launch(Vyr::Texture* texture, int32_t sprite, OrvWindowAvatarUnlock* window,
                             Vyr::Point3D<float> start, Vyr::Point3D<float> end, float startScale);
  ~AvatarFlyer() override;

  void Update(float dt);
  void Draw();
  // Gives up the flyer's own reference at once, without its remaining sounds.
  void Dismiss();

  // back(x) = 2.70158 (x - 1)^3 + 1.70158 (x - 1)^2 + 1.
  static float Back(float x);
  Vyr::Point3D<float> PositionAt(float t) const;
  float ScaleAt(float t) const;
  float BrightnessAt(float t) const;
  float GetTime() const { return time_; }
  Vyr::Point3D<float> GetStart() const { return start_; }
  Vyr::Point3D<float> GetEnd() const { return end_; }

 private:
  AvatarFlyer() = default;

  Vyr::Texture* texture_ = nullptr;  // one reference each
  Vyr::Texture* atlas_ = nullptr;
  int32_t sprite_ = 0;
  Vyr::WeakRef window_;
  Vyr::Point3D<float> start_, end_;
  float startScale_ = 1;
  float time_ = 0;
  bool active_ = true;
};
