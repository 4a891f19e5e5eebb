/*
 * Pushes particles by a noise field sampled at their own position, so neighbours drift alike while
 * distant ones differ. Affect filters each particle by life window, then by a random draw, and
 * only then samples the field, whose third coordinate moves with the instance's clock. A new
 * setting has to be added to both Serialize and Duplicate, which list the fields by hand.
 */
#include "engine/fx/aff_perlin_noise.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"

namespace Vyr {

VYR_CLASS(AffPerlinNoise, ParticleAffector)
VYR_BUILDABLE_FROM_STREAMS(AffPerlinNoise)

void AffPerlinNoise::RegisterProperties(CppClass* cls) {
  using N = AffPerlinNoise;
  AddMemberField<N>(cls, "Force", &N::force);
  AddMemberField<N>(cls, "Scale", &N::scale);
  AddMemberField<N>(cls, "Anim. Speed", &N::animSpeed);
  AddMemberField<N>(cls, "Percentage", &N::percentage);
}

void AffPerlinNoise::Affect(ParticleList* list, EffectInstanceBase* instance, Point3D<float>, Point2D<float>, float) {
  const float c = instance->clock;
  for (Particle* p = list->first; p; p = p->next) {
    if (!InLifeWindow(*p)) continue;
    // The draw is made per particle and per call, so one particle is pushed on some calls and
    // skipped on others; 99 or more lets every draw pass.
    if (FxRandomWord() % 100 > percentage) continue;
    p->vy += force.y * PerlinNoise3D(scale * p->x + 1.0f, scale * p->y - 1.0f, 10.23f - animSpeed * c);
    p->vx += force.x * PerlinNoise3D(scale * p->x, scale * p->y, animSpeed * c);
  }
}

bool AffPerlinNoise::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  return ExactVersion(s, 1) && Pair(s, force) && F32(s, scale) && F32(s, animSpeed) && U32(s, percentage) &&
         ParticleAffector::Serialize(s);
}

Object* AffPerlinNoise::Duplicate(const std::string& newName) {
  auto* copy = new AffPerlinNoise(newName);
  copy->updateFrequency = updateFrequency;
  copy->lifeStart = lifeStart;
  copy->lifeEnd = lifeEnd;
  copy->force = force;
  copy->scale = scale;
  copy->animSpeed = animSpeed;
  copy->percentage = percentage;
  return copy;
}

}  // namespace Vyr
