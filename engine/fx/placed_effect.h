#pragma once
// A particle effect played at a fixed place as an app object of its own (for example in a scene's
// effect group): it advances with its Update and draws at the current transform.
#include <cstdint>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/fx/effect_instance.h"

namespace Vyr {

class PlacedEffect : public AppObject {
 public:
  enum Flags : uint32_t { FLAG_HIDDEN = 0x1 };

  PlacedEffect(std::string name, ParticleEffect* effect, Point2D<float> at, uint32_t placedFlags);
  int Update(VyrTime elapsed) override;
  int Render(VyrTime elapsed) override;

  bool IsHidden() const { return (flags & FLAG_HIDDEN) != 0; }
  EffectInstanceBase& Instance() { return instance_; }

  Point2D<float> position;
  uint32_t flags = 0;

 private:
  EffectInstanceBase instance_;
};

}  // namespace Vyr
