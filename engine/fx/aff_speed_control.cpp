/*
 * Reshapes the length of each particle's velocity. Affect multiplies first, measures the resulting
 * speed, then adds speedAdd along the direction of travel and applies the maximum and minimum,
 * where a limit of 0 or less is off.
 */
#include "engine/fx/aff_speed_control.h"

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

VYR_CLASS(AffSpeedControl, ParticleAffector)
VYR_BUILDABLE_FROM_STREAMS(AffSpeedControl)

void AffSpeedControl::RegisterProperties(CppClass* cls) {
  AddMemberField<AffSpeedControl>(cls, "Max Speed", &AffSpeedControl::maxSpeed);
  AddMemberField<AffSpeedControl>(cls, "Min Speed", &AffSpeedControl::minSpeed);
  AddMemberField<AffSpeedControl>(cls, "Speed Multiply", &AffSpeedControl::speedMultiply);
  AddMemberField<AffSpeedControl>(cls, "Speed Add", &AffSpeedControl::speedAdd);
}

void AffSpeedControl::Affect(ParticleList* list, EffectInstanceBase*, Point3D<float>, Point2D<float>, float) {
  for (Particle* p = list->first; p; p = p->next) {
    if (!InLifeWindow(*p)) continue;
    p->vx *= speedMultiply;
    p->vy *= speedMultiply;
    const float s = std::sqrt(p->vx * p->vx + p->vy * p->vy);
    // A speed of 0 gives no direction and would divide by zero; the negated test also skips a NaN
    // speed. A particle at rest therefore stays at rest even with speedAdd or minSpeed set.
    if (!(s > 0)) continue;
    if (maxSpeed > 0 || minSpeed > 0) {
      // The limits scale by the speed measured before the add.
      if (speedAdd != 0) {
        p->vx += p->vx / s * speedAdd;
        p->vy += p->vy / s * speedAdd;
      }
      // With speedAdd 0, a speed of 20 and a maximum of 10 give a factor of 0.5, which shortens
      // both components alike and keeps the direction.
      if (maxSpeed > 0 && s > maxSpeed) {
        p->vx *= maxSpeed / s;
        p->vy *= maxSpeed / s;
      }
      if (minSpeed > 0 && minSpeed > s) {
        p->vx *= minSpeed / s;
        p->vy *= minSpeed / s;
      }
    } else if (speedAdd != 0) {
      p->vx += p->vx / s * speedAdd;
      p->vy += p->vy / s * speedAdd;
    }
  }
}

bool AffSpeedControl::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  return ParticleAffector::Serialize(s) && ExactVersion(s, 1) && F32(s, maxSpeed) && F32(s, minSpeed) &&
         F32(s, speedMultiply) && F32(s, speedAdd);
}

}  // namespace Vyr
