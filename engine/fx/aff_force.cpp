/*
 * Adds one shared push to the velocity of each particle that InLifeWindow accepts. Affect builds
 * the push from the constant force plus optional noise driven by the instance's clock, then walks
 * the list. The push is applied per call, with no time step in it.
 */
#include "engine/fx/aff_force.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"

namespace Vyr {

VYR_CLASS(AffForce, ParticleAffector)
VYR_BUILDABLE_FROM_STREAMS(AffForce)

void AffForce::RegisterProperties(CppClass* cls) {
  AddMemberField<AffForce>(cls, "Force Vector", &AffForce::force);
  AddMemberField<AffForce>(cls, "Noise Size", &AffForce::noiseSize);
  AddMemberField<AffForce>(cls, "Noise Speed", &AffForce::noiseSpeed);
}

void AffForce::Affect(ParticleList* list, EffectInstanceBase* instance, Point3D<float>, Point2D<float>, float) {
  Point2D<float> f = force;
  if (noiseSize.x != 0 || noiseSize.y != 0) {
    // Noise is sampled once per call, so all particles get the same push; with force.y -2,
    // noiseSize.y 4 and a sample of 0.5, f.y becomes 0.
    const float t = noiseSpeed * instance->clock;
    f.y += noiseSize.y * PerlinNoise3D(0.5f - 0.1f * t, 0.66f, t);
    f.x += noiseSize.x * PerlinNoise3D(t, 0.5f - 0.33f * t, 1.33f);
  }
  for (Particle* p = list->first; p; p = p->next)
    if (InLifeWindow(*p)) {
      p->vx += f.x;
      p->vy += f.y;
    }
}

bool AffForce::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  return ParticleAffector::Serialize(s) && ExactVersion(s, 1) && Pair(s, force) && Pair(s, noiseSize) &&
         F32(s, noiseSpeed);
}

}  // namespace Vyr
