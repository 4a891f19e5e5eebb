#pragma once
// A particle effect: the shared, read-only definition that effect instances play. It is loaded once
// per file by the effect manager; its name is its file name.
#include <cstdint>

#include "engine/app/app_object.h"

namespace Vyr {

class ParticleEffect : public AppObject {
  VYR_DECLARE_CLASS(ParticleEffect)
 public:
  explicit ParticleEffect(std::string name = "unnamed") : AppObject(std::move(name)) {}

  float effectTime = 1.0f;       // seconds of one pass
  float effectResetTime = 0.0f;  // where a further pass starts
  float speedMultiplier = 1.0f;  // scales every instance's elapsed time
  float rotationOffset = 0.0f;   // radians added to an instance's angle
  int16_t loops = -1;            // further passes after the first; negative: endless
};

}  // namespace Vyr
