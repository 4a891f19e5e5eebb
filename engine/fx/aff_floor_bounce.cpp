/*
 * Puts particles that have sunk into a floor back on its surface and reverses their vertical
 * speed, with random scaling and a sideways kick. Affect places the floor once per call, then
 * tests the listed particles against it. Serialize handles the fields that the property table
 * exposes.
 */
#include "engine/fx/aff_floor_bounce.h"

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

VYR_CLASS(AffFloorBounce, ParticleAffector)
VYR_BUILDABLE_FROM_STREAMS(AffFloorBounce)

void AffFloorBounce::RegisterProperties(CppClass* cls) {
  using F = AffFloorBounce;
  AddMemberField<F>(cls, "Floor Offset", &F::floorOffset);
  AddMemberField<F>(cls, "Floor Range", &F::floorRange);
  AddMemberField<F>(cls, "Y Bounce Multiplier (Min,Max)", &F::bounceMultiplier);
  AddMemberField<F>(cls, "X Bounce Offset (Min,Max)", &F::bounceOffset);
  AddMemberField<F>(cls, "Floor Positioning", &F::floorPositioning);
  AddMemberField<F>(cls, "Fall Detect", &F::fallDetect);
}

void AffFloorBounce::Affect(ParticleList* list, EffectInstanceBase*, Point3D<float> origin,
                            Point2D<float> emitterPosition, float angle) {
  float ox = floorOffset.x, oy = floorOffset.y;
  if (floorPositioning == 0) {
    ox += origin.x;
    oy += origin.y;
  } else if (floorPositioning == 1) {
    // The emitter position is turned by angle first: (10, 0) at a quarter turn adds (0, 10).
    // Values other than 0 and 1 leave floorOffset absolute.
    const float c = std::cos(angle), sn = std::sin(angle);
    ox += origin.x + emitterPosition.x * c - emitterPosition.y * sn;
    oy += origin.y + emitterPosition.x * sn + emitterPosition.y * c;
  }
  // Look-back time for the crossing test: with updateFrequency 50 and fallDetect 2, k is 0.04, so
  // at vy 100 a particle up to 4 units past fy bounces and a deeper one keeps falling.
  const float k = (1.0f / updateFrequency) * fallDetect;
  for (Particle* p = list->first; p; p = p->next) {
    if (p->vy < 0.00001f || !InLifeWindow(*p) || p->x < ox || p->x > ox + floorRange.x) continue;
    const float fy = oy + p->randomFactor * floorRange.y;
    if (!(p->y >= fy) || (fallDetect > 0 && !(fy >= p->y - p->vy * k))) continue;
    p->y = fy;
    p->vy = -p->vy;
    // One draw scales both speeds, so the direction holds until the x offset is added.
    const float m = FxRandom(bounceMultiplier.x, bounceMultiplier.y);
    p->vx *= m;
    p->vy *= m;
    p->vx += FxRandom(bounceOffset.x, bounceOffset.y);
  }
}

bool AffFloorBounce::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  if (!ParticleAffector::Serialize(s)) return false;
  uint8_t version = kVersion;
  if (!U8(s, version) || version < 1 || version > kVersion) return false;
  if (!Pair(s, floorOffset) || !Pair(s, floorRange) || !Pair(s, bounceMultiplier)) return false;
  if (version >= 3 ? !Pair(s, bounceOffset) : !F32(s, bounceOffset.x)) return false;
  if (!U8(s, floorPositioning)) return false;
  if (version >= 2) return F32(s, fallDetect);
  // Version 1 has no such field; 0 turns the look-back test off, so depth below the floor no
  // longer matters.
  fallDetect = 0;
  return true;
}

}  // namespace Vyr
