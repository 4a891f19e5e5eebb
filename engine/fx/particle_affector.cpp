/*
 * Works out how often an affector runs in a step and which particles it may touch. HeldTickCount
 * is the count to use in an update: it calls TickCount, which overlaps the step with the
 * effect-time window, and caps the answer. InLifeWindow is the per-particle test for the Affect
 * overrides. Serialize and RegisterProperties cover the same six settings.
 */
#include "engine/fx/particle_affector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/perlin_noise.h"

namespace Vyr {

VYR_CLASS(ParticleAffector, Object, IDuplicatable)

bool ParticleAffector::InLifeWindow(const Particle& p) const {
  // Scaling the limits by life avoids a division, so a life of 0 needs no special case; both ends
  // count as inside.
  return p.life * lifeStart <= p.age && p.age <= p.life * lifeEnd;
}

uint64_t ParticleAffector::TickCount(float dt, EffectInstanceBase* instance) const {
  const ParticleEffect* effect = instance ? instance->GetEffect() : nullptr;
  // The negated test turns away a NaN frequency as well as 0 and below, ahead of the divisions by
  // it.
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
  // The part of a tick already gone by on the clock is added in: at 40 a second and clock 1.0125
  // half a tick is pending, so 0.02 open seconds make 0.5 + 0.8 = 1.3, one tick.
  const float a = updateFrequency * instance->clock;
  const float frac = a - std::trunc(a);
  const double ticks = std::trunc((double(frac) / updateFrequency + active) * updateFrequency);
  if (!(ticks > 0)) return 0;
  // Converting a double beyond the range of uint64_t is undefined, hence the cut just below 2 to
  // the power 64.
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

void ParticleAffector::RegisterProperties(CppClass* cls) {
  using A = ParticleAffector;
  AddMemberField<A>(cls, "Enable affector", &A::enabled);
  AddMemberField<A>(cls, "Update Frequency", &A::updateFrequency);
  AddMemberField<A>(cls, "Part. Life Start", &A::lifeStart);
  AddMemberField<A>(cls, "Part. Life End", &A::lifeEnd);
  AddMemberField<A>(cls, "Effect Time Start", &A::timeStart);
  AddMemberField<A>(cls, "Effect Time End", &A::timeEnd);
}

}  // namespace Vyr
