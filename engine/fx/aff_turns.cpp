/*
 * Bends the path of moving particles in up to three steps per call: a sideways push, a random turn
 * and a periodic turn. Affect runs them in that order on the same velocity, so each step starts
 * from the result of the one before. Turns through Rotate keep the speed, while a nonzero push
 * raises it. The chance and the angles are stored as a fraction and radians, and converted only
 * for the properties.
 */
#include "engine/fx/aff_turns.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"

namespace Vyr {

namespace {
void Rotate(Particle* p, float b) {
  const float c = std::cos(b), s = std::sin(b);
  // Both old components are saved because the second result needs vx from before the first
  // assignment.
  const float vx = p->vx, vy = p->vy;
  p->vx = vx * c - vy * s;
  p->vy = vx * s + vy * c;
}
}  // namespace

VYR_CLASS(AffTurns, ParticleAffector)
VYR_BUILDABLE_FROM_STREAMS(AffTurns)

void AffTurns::RegisterProperties(CppClass* cls) {
  using T = AffTurns;
  AddMemberField<T>(cls, "Angular Force", &T::angularForce);
  cls->AddValueProperty(new GetSetMemberProp<T, float>(
      "Random Turn Chance", 0, [](T& a) { return a.turnChance * 100.0f; },
      [](T& a, const float& v) { a.turnChance = v * 0.01f; }));
  cls->AddValueProperty(new GetSetMemberProp<T, Point2D<float>>(
      "Random Turn Min,Max Angle", 0,
      [](T& a) { return Point2D<float>(a.turnAngle.x * 180.0f / 3.1415927f, a.turnAngle.y * 180.0f / 3.1415927f); },
      [](T& a, const Point2D<float>& v) { a.turnAngle = {v.x / 180.0f * 3.1415927f, v.y / 180.0f * 3.1415927f}; }));
  AddMemberField<T>(cls, "Sinus Turns Size", &T::sinusSize);
  AddMemberField<T>(cls, "Sinus Turns Frequency", &T::sinusFrequency);
}

void AffTurns::Affect(ParticleList* list, EffectInstanceBase*, Point3D<float>, Point2D<float>, float) {
  for (Particle* p = list->first; p; p = p->next) {
    if (!InLifeWindow(*p)) continue;
    const float speed = std::sqrt(p->vx * p->vx + p->vy * p->vy);
    // A resting particle has no direction to turn from, and takes no draw.
    if (!(speed > 0)) continue;
    const float vx = p->vx, vy = p->vy;
    // The push is at right angles to the velocity: (30, 0) with a force of 10 becomes (30, 10), a
    // speed of about 31.6.
    p->vx = vx - vy / speed * angularForce;
    p->vy = vy + vx / speed * angularForce;
    // Testing turnChance against 0 first saves the random draw when random turns are off.
    if (turnChance > 0 && turnChance > FxUniform()) Rotate(p, FxRandom(turnAngle.x, turnAngle.y));
    // The cosine follows the particle's age, so the turn per call swings from +sinusSize at age 0
    // to -sinusSize half a period later.
    if (sinusSize > 0)
      Rotate(p, static_cast<float>(std::cos(static_cast<double>(sinusFrequency * p->age))) * sinusSize);
  }
}

bool AffTurns::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  return ParticleAffector::Serialize(s) && ExactVersion(s, 1) && F32(s, angularForce) && F32(s, turnChance) &&
         Pair(s, turnAngle) && F32(s, sinusSize) && F32(s, sinusFrequency);
}

}  // namespace Vyr
