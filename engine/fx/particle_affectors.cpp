/*
 * Changes the motion of particles by a force, by speed limits or by a bouncing floor, one tick per
 * Affect call. Each override walks the list from its first particle and skips those outside the
 * life window. The force and speed settings apply per tick and are not scaled by elapsed time, so
 * updateFrequency sets their strength over a second. TickCount and HeldTickCount supply the number
 * of calls, and the stored records start with the base part.
 */
#include "engine/fx/particle_affectors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_instance.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"

namespace Vyr {

void AffForce::RegisterProperties(CppClass* cls) {
  AddMemberField<AffForce>(cls, "Force Vector", &AffForce::force);
  AddMemberField<AffForce>(cls, "Noise Size", &AffForce::noiseSize);
  AddMemberField<AffForce>(cls, "Noise Speed", &AffForce::noiseSpeed);
}

void AffSpeedControl::RegisterProperties(CppClass* cls) {
  AddMemberField<AffSpeedControl>(cls, "Max Speed", &AffSpeedControl::maxSpeed);
  AddMemberField<AffSpeedControl>(cls, "Min Speed", &AffSpeedControl::minSpeed);
  AddMemberField<AffSpeedControl>(cls, "Speed Multiply", &AffSpeedControl::speedMultiply);
  AddMemberField<AffSpeedControl>(cls, "Speed Add", &AffSpeedControl::speedAdd);
}

void AffFloorBounce::RegisterProperties(CppClass* cls) {
  using F = AffFloorBounce;
  AddMemberField<F>(cls, "Floor Offset", &F::floorOffset);
  AddMemberField<F>(cls, "Floor Range", &F::floorRange);
  AddMemberField<F>(cls, "Y Bounce Multiplier (Min,Max)", &F::bounceMultiplier);
  AddMemberField<F>(cls, "X Bounce Offset (Min,Max)", &F::bounceOffset);
  AddMemberField<F>(cls, "Floor Positioning", &F::floorPositioning);
  AddMemberField<F>(cls, "Fall Detect", &F::fallDetect);
}

bool ParticleAffector::InLifeWindow(const Particle& p) const {
  // Ages are seconds and the limits are fractions of life: with a life of 4 and a window of 0.25
  // to 0.5 the particle is inside from age 1 to age 2.
  return p.life * lifeStart <= p.age && p.age <= p.life * lifeEnd;
}

// For a window that opens at 2, a step of 0.5 from effect time 1.75 in a longer pass overlaps it
// for 0.25 seconds; at 40 ticks a second, with the clock on a whole tick, that makes 10.
uint64_t ParticleAffector::TickCount(float dt, EffectInstanceBase* instance) const {
  const ParticleEffect* effect = instance ? instance->GetEffect() : nullptr;
  if (!effect || !(updateFrequency > 0)) return 0;
  const double length = effect->effectTime, reset = effect->effectResetTime;
  double t = instance->effectTime, r = dt, active = 0;
  // As with emission windows: a wrap leaves at most one pass to look at.
  for (int round = 0; dt > 0 && r > 0 && round < 8; ++round) {
    active += std::max(0.0, std::min(t + r, double(timeEnd)) - std::max(t, double(timeStart)));
    if (!(t + r > length)) break;
    double over = t + r - length;
    t = reset;
    r -= over;
  }
  const float a = updateFrequency * instance->clock;
  const float frac = a - std::trunc(a);
  const double ticks = std::trunc((double(frac) / updateFrequency + active) * updateFrequency);
  if (!(ticks > 0)) return 0;
  return ticks >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(ticks);
}

uint64_t ParticleAffector::HeldTickCount(float dt, EffectInstanceBase* instance) {
  const uint64_t ticks = TickCount(dt, instance);
  if (ticks <= kMaxTicksPerUpdate) return ticks;
  if (!holdLogged_) {
    holdLogged_ = true;
    const ParticleEffect* effect = instance ? instance->GetEffect() : nullptr;
    Log(LOG_WARNING, "ParticleAffector::HeldTickCount -> %s of %s asks for %llu ticks in one update, held to %llu",
        GetName().c_str(), effect ? effect->GetName().c_str() : "no effect", static_cast<unsigned long long>(ticks),
        static_cast<unsigned long long>(kMaxTicksPerUpdate));
  }
  return kMaxTicksPerUpdate;
}

bool ParticleAffector::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  return ExactVersion(s, 1) && F32(s, updateFrequency) && F32(s, lifeStart) && F32(s, lifeEnd) && Bool(s, enabled) &&
         F32(s, timeStart) && F32(s, timeEnd);
}

void AffForce::Affect(ParticleList* list, EffectInstanceBase* instance, Point3D<float>, Point2D<float>, float) {
  // Added whole on each tick: a force of (0, 2) at 40 ticks a second adds 80 to vy in a second.
  Point2D<float> f = force;
  // The instance is needed for the noise alone. One sample serves the whole tick, so all particles
  // in the window get the same push.
  if (noiseSize.x != 0 || noiseSize.y != 0) {
    const float t = noiseSpeed * instance->clock;
    // The two axes read the noise along different paths, so x and y do not sway in step.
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
  // The base part comes first, and && stops at the first failure, so nothing is read past it.
  return ParticleAffector::Serialize(s) && ExactVersion(s, 1) && Pair(s, force) && Pair(s, noiseSize) &&
         F32(s, noiseSpeed);
}

void AffSpeedControl::Affect(ParticleList* list, EffectInstanceBase*, Point3D<float>, Point2D<float>, float) {
  for (Particle* p = list->first; p; p = p->next) {
    if (!InLifeWindow(*p)) continue;
    p->vx *= speedMultiply;
    p->vy *= speedMultiply;
    const float s = std::sqrt(p->vx * p->vx + p->vy * p->vy);
    // A particle at rest has no direction to scale along, and the divisions below need s above 0,
    // so minSpeed does not set it moving.
    if (!(s > 0)) continue;
    if (maxSpeed > 0 || minSpeed > 0) {
      // The limits scale by the speed measured before the add.
      if (speedAdd != 0) {
        p->vx += p->vx / s * speedAdd;
        p->vy += p->vy / s * speedAdd;
      }
      // Speed 10 with an add of 2 and a maximum of 8 becomes 12, then 12 * 8 / 10 = 9.6.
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

void AffFloorBounce::Affect(ParticleList* list, EffectInstanceBase*, Point3D<float> origin,
                            Point2D<float> emitterPosition, float angle) {
  // floorPositioning picks what the offset is measured from: 0 the instance, 1 the emitter's
  // position turned by the instance angle, other values the coordinate origin.
  float ox = floorOffset.x, oy = floorOffset.y;
  if (floorPositioning == 0) {
    ox += origin.x;
    oy += origin.y;
  } else if (floorPositioning == 1) {
    const float c = std::cos(angle), sn = std::sin(angle);
    ox += origin.x + emitterPosition.x * c - emitterPosition.y * sn;
    oy += origin.y + emitterPosition.x * sn + emitterPosition.y * c;
  }
  // The reach back in seconds, fallDetect ticks long. At 40 ticks a second, fallDetect 2 and vy
  // 100 it covers 5 units: with the floor at 200 a particle at 204 bounces, while one at 206
  // counts as already below and passes. TickCount gives 0 for a frequency of 0, so RunAffectors
  // does not reach this division with one.
  const float k = (1.0f / updateFrequency) * fallDetect;
  for (Particle* p = list->first; p; p = p->next) {
    // Larger y is down. A particle that has just been turned upward is not caught again while it
    // rises.
    if (p->vy < 0.00001f || !InLifeWindow(*p) || p->x < ox || p->x > ox + floorRange.x) continue;
    // randomFactor is drawn once at birth, so a particle keeps its own depth within the floor
    // range from bounce to bounce.
    const float fy = oy + p->randomFactor * floorRange.y;
    if (!(p->y >= fy) || (fallDetect > 0 && !(fy >= p->y - p->vy * k))) continue;
    p->y = fy;
    p->vy = -p->vy;
    // One draw scales both axes after the flip: with 0.5, a velocity of (20, 80) becomes (10,
    // -40), and then x gets its offset.
    const float m = FxRandom(bounceMultiplier.x, bounceMultiplier.y);
    p->vx *= m;
    p->vy *= m;
    p->vx += FxRandom(bounceOffset.x, bounceOffset.y);
  }
}

bool AffFloorBounce::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  if (!ParticleAffector::Serialize(s)) return false;
  // Saving writes kVersion; loading accepts 1 up to it, and the fields below depend on the number
  // read.
  uint8_t version = kVersion;
  if (!U8(s, version) || version < 1 || version > kVersion) return false;
  if (!Pair(s, floorOffset) || !Pair(s, floorRange) || !Pair(s, bounceMultiplier)) return false;
  // Before version 3 the record holds a single float here, read into x.
  if (version >= 3 ? !Pair(s, bounceOffset) : !F32(s, bounceOffset.x)) return false;
  if (!U8(s, floorPositioning)) return false;
  if (version >= 2) return F32(s, fallDetect);
  // Version 1 has no such field; 0 switches the reach-back test off, so a particle at any depth
  // under the floor bounces.
  fallDetect = 0;
  return true;
}

void ParticleAffector::RegisterProperties(CppClass* cls) {
  using A = ParticleAffector;
  AddMemberField<A>(cls, "Enable affector", &A::enabled);
  AddMemberField<A>(cls, "Update Frequency", &A::updateFrequency);
  AddMemberField<A>(cls, "Part. Life Start", &A::lifeStart);
  AddMemberField<A>(cls, "Part. Life End", &A::lifeEnd);
  AddMemberField<A>(cls, "Effect Time Start", &A::timeStart);
  AddMemberField<A>(cls, "Effect Time End", &A::timeEnd);
}

VYR_CLASS(ParticleAffector, Object, IDuplicatable)
VYR_CLASS(AffForce, ParticleAffector)
VYR_BUILDABLE_FROM_STREAMS(AffForce)
VYR_CLASS(AffSpeedControl, ParticleAffector)
VYR_BUILDABLE_FROM_STREAMS(AffSpeedControl)
VYR_CLASS(AffFloorBounce, ParticleAffector)
VYR_BUILDABLE_FROM_STREAMS(AffFloorBounce)

}  // namespace Vyr
