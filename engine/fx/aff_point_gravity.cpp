/*
 * Draws particles to a point, or swirls them around it, by changing velocity alone. Affect asks
 * the base class's Point for the target once, then adds a pull chosen by mode to each particle
 * inside its life window and multiplies the total by accelerate. Neither step is scaled by time,
 * so the effect depends on how often Affect is called.
 */
#include "engine/fx/aff_point_gravity.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"

namespace Vyr {

VYR_CLASS(AffPointGravity, AffPointBase)
VYR_BUILDABLE_FROM_STREAMS(AffPointGravity)

void AffPointGravity::RegisterProperties(CppClass* cls) {
  AddMemberField<AffPointGravity>(cls, "Mode", &AffPointGravity::mode);
  AddMemberField<AffPointGravity>(cls, "Strength", &AffPointGravity::strength);
  AddMemberField<AffPointGravity>(cls, "Accelerate", &AffPointGravity::accelerate);
}

void AffPointGravity::Affect(ParticleList* list, EffectInstanceBase*, Point3D<float> origin,
                             Point2D<float> emitterPosition, float angle) {
  const Point2D<float> at = Point(origin, emitterPosition, angle);
  for (Particle* p = list->first; p; p = p->next) {
    if (!InLifeWindow(*p)) continue;
    if (mode == 1) {
      float dx = at.x - p->x, dy = at.y - p->y;
      const float length = std::sqrt(dx * dx + dy * dy);
      // A particle exactly on the point keeps dx and dy at 0, so it gets no pull and nothing is
      // divided by zero.
      if (length != 0) {
        dx /= length;
        dy /= length;
      }
      // x pulls towards the point, y pushes at right angles to it, towards (dy, -dx).
      p->vx += dx * strength.x + dy * strength.y;
      p->vy += dy * strength.x - dx * strength.y;
    } else {
      if (p->x > at.x)
        p->vx -= strength.x;
      else if (p->x < at.x)
        p->vx += strength.x;
      if (p->y > at.y)
        p->vy -= strength.y;
      else if (p->y < at.y)
        p->vy += strength.y;
    }
    // The factor also caps the speed a steady pull can build up: with a pull of 10 and 0.99 it
    // levels off near 990, as (990 + 10) * 0.99 = 990.
    p->vx *= accelerate;
    p->vy *= accelerate;
  }
}

bool AffPointGravity::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  return AffPointBase::Serialize(s) && ExactVersion(s, 1) && Pair(s, strength) && F32(s, accelerate) && U8(s, mode);
}

}  // namespace Vyr
