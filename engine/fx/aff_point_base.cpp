/*
 * Turns a configured offset into the point that derived affectors work on. Point depends only on
 * the offset, the mode and its arguments, so a caller can compute it once and reuse it for a whole
 * particle list.
 */
#include "engine/fx/aff_point_base.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"

namespace Vyr {

VYR_CLASS(AffPointBase, ParticleAffector)

void AffPointBase::RegisterProperties(CppClass* cls) {
  AddMemberField<AffPointBase>(cls, "Offset", &AffPointBase::offset);
  AddMemberField<AffPointBase>(cls, "Offset Mode", &AffPointBase::offsetMode);
}

Point2D<float> AffPointBase::Point(Point3D<float> origin, Point2D<float> emitterPosition, float angle) const {
  Point2D<float> v = offset;
  switch (offsetMode) {
    case 0:
      // Adding before the rotation makes the emitter's position turn too: with position (10, 0),
      // no offset, origin 0 and a quarter turn, the point is (0, 10).
      v = v + emitterPosition;
      [[fallthrough]];
    case 1: {
      const float c = std::cos(angle), s = std::sin(angle);
      return {origin.x + v.x * c - v.y * s, origin.y + v.x * s + v.y * c};
    }
    case 2:
      return {origin.x + v.x, origin.y + v.y};
    default:
      return v;
  }
}

bool AffPointBase::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  return ParticleAffector::Serialize(s) && ExactVersion(s, 1) && Pair(s, offset) && U8(s, offsetMode);
}

}  // namespace Vyr
