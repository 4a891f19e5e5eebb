#include "engine/fx/path_affectors.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_instance.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"

namespace Vyr {

void AffPerlinNoise::RegisterProperties(CppClass* cls) {
  using N = AffPerlinNoise;
  AddMemberField<N>(cls, "Force", &N::force);
  AddMemberField<N>(cls, "Scale", &N::scale);
  AddMemberField<N>(cls, "Anim. Speed", &N::animSpeed);
  AddMemberField<N>(cls, "Percentage", &N::percentage);
}

void AffPointBase::RegisterProperties(CppClass* cls) {
  AddMemberField<AffPointBase>(cls, "Offset", &AffPointBase::offset);
  AddMemberField<AffPointBase>(cls, "Offset Mode", &AffPointBase::offsetMode);
}

void AffPointGravity::RegisterProperties(CppClass* cls) {
  AddMemberField<AffPointGravity>(cls, "Mode", &AffPointGravity::mode);
  AddMemberField<AffPointGravity>(cls, "Strength", &AffPointGravity::strength);
  AddMemberField<AffPointGravity>(cls, "Accelerate", &AffPointGravity::accelerate);
}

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

namespace {

void Rotate(Particle* p, float b) {
  const float c = std::cos(b), s = std::sin(b);
  const float vx = p->vx, vy = p->vy;
  p->vx = vx * c - vy * s;
  p->vy = vx * s + vy * c;
}

}  // namespace

// ---- noise ----

void AffPerlinNoise::Affect(ParticleList* list, EffectInstanceBase* instance, Point3D<float>, Point2D<float>, float) {
  const float c = instance->clock;
  for (Particle* p = list->first; p; p = p->next) {
    if (!InLifeWindow(*p)) continue;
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

// ---- point gravity ----

Point2D<float> AffPointBase::Point(Point3D<float> origin, Point2D<float> emitterPosition, float angle) const {
  Point2D<float> v = offset;
  switch (offsetMode) {
    case 0:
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

void AffPointGravity::Affect(ParticleList* list, EffectInstanceBase*, Point3D<float> origin,
                             Point2D<float> emitterPosition, float angle) {
  const Point2D<float> at = Point(origin, emitterPosition, angle);
  for (Particle* p = list->first; p; p = p->next) {
    if (!InLifeWindow(*p)) continue;
    if (mode == 1) {
      float dx = at.x - p->x, dy = at.y - p->y;
      const float length = std::sqrt(dx * dx + dy * dy);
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
    p->vx *= accelerate;
    p->vy *= accelerate;
  }
}

bool AffPointGravity::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  return AffPointBase::Serialize(s) && ExactVersion(s, 1) && Pair(s, strength) && F32(s, accelerate) && U8(s, mode);
}

// ---- turns ----

void AffTurns::Affect(ParticleList* list, EffectInstanceBase*, Point3D<float>, Point2D<float>, float) {
  for (Particle* p = list->first; p; p = p->next) {
    if (!InLifeWindow(*p)) continue;
    const float speed = std::sqrt(p->vx * p->vx + p->vy * p->vy);
    // A resting particle has no direction to turn from, and takes no draw.
    if (!(speed > 0)) continue;
    const float vx = p->vx, vy = p->vy;
    p->vx = vx - vy / speed * angularForce;
    p->vy = vy + vx / speed * angularForce;
    if (turnChance > 0 && turnChance > FxUniform()) Rotate(p, FxRandom(turnAngle.x, turnAngle.y));
    if (sinusSize > 0)
      Rotate(p, static_cast<float>(std::cos(static_cast<double>(sinusFrequency * p->age))) * sinusSize);
  }
}

bool AffTurns::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  return ParticleAffector::Serialize(s) && ExactVersion(s, 1) && F32(s, angularForce) && F32(s, turnChance) &&
         Pair(s, turnAngle) && F32(s, sinusSize) && F32(s, sinusFrequency);
}

VYR_CLASS(AffPerlinNoise, ParticleAffector)
VYR_BUILDABLE_FROM_STREAMS(AffPerlinNoise)
VYR_CLASS(AffPointBase, ParticleAffector)
VYR_CLASS(AffPointGravity, AffPointBase)
VYR_BUILDABLE_FROM_STREAMS(AffPointGravity)
VYR_CLASS(AffTurns, ParticleAffector)
VYR_BUILDABLE_FROM_STREAMS(AffTurns)

}  // namespace Vyr
