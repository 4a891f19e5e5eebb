#include "engine/fx/placed_effect.h"

#include "engine/fx/particle_effect.h"

namespace Vyr {

PlacedEffect::PlacedEffect(std::string name, ParticleEffect* effect, Point2D<float> at, uint32_t placedFlags)
    : AppObject(std::move(name)), position(at), flags(placedFlags) {
  instance_.SetEffect(effect);
}

int PlacedEffect::Update(VyrTime elapsed) {
  ParticleEffect* effect = instance_.GetEffect();
  if (!effect || instance_.IsStopped()) return 1;
  float step = elapsed * effect->speedMultiplier;
  instance_.clock += step;
  instance_.effectTime += step;
  return 1;
}

// Particles have no drawing of their own yet; a placed effect shows nothing until they do.
int PlacedEffect::Render(VyrTime) { return 1; }

}  // namespace Vyr
