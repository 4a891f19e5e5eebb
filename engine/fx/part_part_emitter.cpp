/*
 * Spawns particles at the live particles of another emitter in the same effect. Emit looks up the
 * source's list through the instance, asks EmitCount for one step's number, multiplies it by the
 * source particles inside the life window and passes the product to HoldEmission before it creates
 * a single particle. The new ones then go through NewParticle, get position and velocity, and end
 * in Place, which may turn them by that velocity and so has to come last. The source's list is
 * read and not changed.
 */
#include "engine/fx/part_part_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/fx_record.h"

namespace Vyr {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

}  // namespace

void PartPartEmitter::RegisterProperties(CppClass* cls) {
  using P = PartPartEmitter;
  AddMemberField<P>(cls, "Emitter ID", &P::emitterId);
  AddMemberField<P>(cls, "Speed Min", &P::speedMin);
  AddMemberField<P>(cls, "Speed Max", &P::speedMax);
  // Held in radians and shown in degrees: 90 typed in is stored as about 1.5708.
  cls->AddValueProperty(new GetSetMemberProp<P, float>(
      "Angle Min", 0, [](P& e) { return e.angleMin * kRadToDeg; }, [](P& e, const float& v) { e.angleMin = v * kDegToRad; }));
  cls->AddValueProperty(new GetSetMemberProp<P, float>(
      "Angle Max", 0, [](P& e) { return e.angleMax * kRadToDeg; }, [](P& e, const float& v) { e.angleMax = v * kDegToRad; }));
  AddMemberField<P>(cls, "Part. Life Start", &P::lifeStart);
  AddMemberField<P>(cls, "Part. Life End", &P::lifeEnd);
  AddMemberField<P>(cls, "Offset", &P::offset);
  AddEmitterGroupProperties(cls);
}

int PartPartEmitter::Emit(float dt, Point3D<float>, float, ParticleList* list, EffectInstanceBase* instance) {
  ParticleList* source = ListOfElement(instance, emitterId, this);
  // The same list twice (an element put into the effect twice) would feed on its own spawn.
  if (!source || source == list || !source->first) return 0;
  const int n = EmitCount(dt, list, instance);
  if (n < 1) return 0;
  // Each source particle in the life window spawns n: the whole spawn is held as one emission.
  auto inWindow = [this](const Particle* q) {
    // A particle of age 0 and life 0 gives NaN here, and the negated test below counts it as
    // inside.
    const float f = q->age / q->life;
    return !(f < lifeStart || f > lifeEnd);
  };
  int64_t sources = 0;
  for (const Particle* s = source->first; s; s = s->next) sources += inWindow(s) ? 1 : 0;
  // With n at 3, ten sources and room for 20, the first six sources spawn 3, the seventh 2 and the
  // rest none.
  const int budget = HoldEmission(sources * n, list, instance);
  int emitted = 0;
  // New particles go into this emitter's own list only, so the walk never meets them.
  for (const Particle* s = source->first; s && emitted < budget; s = s->next) {
    if (!inWindow(s)) continue;
    const float theta = s->rotationOffset + s->spinAngle;
    const float c = std::cos(theta), sn = std::sin(theta);
    const int spawn = std::min(n, budget - emitted);
    for (int k = 0; k < spawn; ++k) {
      const float phi = theta + angleMin + FxUniform() * (angleMax - angleMin);
      Particle* p = NewParticle(instance->effectTime, k);
      p->x = s->x + offset.x * c + offset.y * sn;
      // Angle 0 faces towards smaller y, so an offset of (0, 5) lands at y - 5, the way phi 0
      // launches.
      p->y = s->y + offset.x * sn - offset.y * c;
      const float speed = FxRandom(speedMin, speedMax);
      p->vx = speed * std::sin(phi);
      p->vy = -speed * std::cos(phi);
      Place(p, list, theta);
    }
    emitted += spawn;
  }
  return emitted;
}

bool PartPartEmitter::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  // The emitter's own fields precede the base record, and this order is the stored format.
  return ExactVersion(s, 1) && F32(s, speedMin) && F32(s, speedMax) && F32(s, angleMin) && F32(s, angleMax) &&
         F32(s, lifeStart) && F32(s, lifeEnd) && U32(s, emitterId) && Pair(s, offset) && ParticleEmitter::Serialize(s);
}

VYR_CLASS(PartPartEmitter, ParticleEmitter)
VYR_BUILDABLE_FROM_STREAMS(PartPartEmitter)

}  // namespace Vyr
