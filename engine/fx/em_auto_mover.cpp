/*
 * Computes an emitter offset from the instance's times and the rotation alone: a window check, a
 * fade weight, the noise or harmonic motion, an optional turn and the scaling by the weight.
 * Nothing is stored between calls, so instances can share one mover.
 */
#include "engine/fx/em_auto_mover.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/fx_record.h"
#include "engine/fx/perlin_noise.h"

namespace Vyr {

VYR_CLASS(EmAutoMover, EmitterMover)
VYR_BUILDABLE_FROM_STREAMS(EmAutoMover)

void EmAutoMover::RegisterProperties(CppClass* cls) {
  using M = EmAutoMover;
  AddMemberField<M>(cls, "Harmonic Radius", &M::harmonicRadius);
  AddMemberField<M>(cls, "Harmonic Period", &M::harmonicPeriod);
  AddMemberField<M>(cls, "Harmonic T. Offset", &M::harmonicTimeOffset);
  AddMemberField<M>(cls, "Noise movement", &M::noiseMovement);
  AddMemberField<M>(cls, "Noise speed", &M::noiseSpeed);
  AddMemberField<M>(cls, "Start Time", &M::startTime);
  AddMemberField<M>(cls, "End Time", &M::endTime);
  AddMemberField<M>(cls, "Fade in time", &M::fadeInTime);
  AddMemberField<M>(cls, "Fade out time", &M::fadeOutTime);
  AddMemberField<M>(cls, "Start/End in effect time", &M::startEndInEffectTime);
  AddMemberField<M>(cls, "Move in rotated space", &M::moveInRotatedSpace);
}

Point2D<float> EmAutoMover::GetOffset(EffectElement*, EffectInstanceBase* instance, Point3D<float>, float rotation) {
  // The window can follow the effect time, which jumps back with each loop; the motion below
  // follows the clock in either case.
  const float t = startEndInEffectTime ? instance->effectTime : instance->clock;
  // An end time of 0 or less, such as the default -1, means the window never closes.
  if (t < startTime || (endTime > 0 && t > endTime)) return {0, 0};
  float k = 1.0f;
  // With no fade-in the condition cannot hold here, so the division by fadeInTime is never reached
  // with 0.
  if (t < startTime + fadeInTime) k = EffectEase((t - startTime) / fadeInTime);
  // A fade of no length has nothing to ease: the weight stays whole up to the end.
  if (endTime > startTime && fadeOutTime > 0 && t > endTime - fadeOutTime)
    k *= EffectEase(1.0f - (t - (endTime - fadeOutTime)) / fadeOutTime);
  const float u = instance->clock;
  Point2D<float> o{0, 0};
  if (noiseMovement.x != 0 || noiseMovement.y != 0) {
    const float s = noiseSpeed;
    // The axes sample different lines through the noise, so they do not move in step.
    o.x = noiseMovement.x * PerlinNoise3D(s * u, 0.5f * s * u, 0.1f * s * u);
    o.y = noiseMovement.y * PerlinNoise3D(0.1f * s * u + 0.1f, 0.2f - 0.6f * s * u, 0.33f - s * u);
  }
  if (harmonicRadius.x != 0 || harmonicRadius.y != 0) {
    constexpr double kTwoPi = 6.283185307179586;
    // Sine and cosine make equal radii and periods trace a circle: with period 2 and no offset,
    // clock 0.5 gives the full radius in x and about 0 in y.
    o.x = static_cast<float>(std::sin(kTwoPi * (double(u) + harmonicTimeOffset.x) / harmonicPeriod.x) * harmonicRadius.x);
    o.y = static_cast<float>(std::cos(kTwoPi * (double(u) + harmonicTimeOffset.y) / harmonicPeriod.y) * harmonicRadius.y);
  }
  if (moveInRotatedSpace) {
    const float c = std::cos(rotation), s = std::sin(rotation);
    // Turns the offset by the rotation in radians: a quarter turn takes (1, 0) to (0, 1).
    o = {o.x * c - o.y * s, o.y * c + o.x * s};
  }
  return {o.x * k, o.y * k};
}

bool EmAutoMover::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  // The order of the calls is the record's layout, and the first failure ends the chain.
  return EmitterMover::Serialize(s) && ExactVersion(s, 1) && Pair(s, harmonicRadius) && Pair(s, harmonicPeriod) &&
         Pair(s, harmonicTimeOffset) && Pair(s, noiseMovement) && F32(s, noiseSpeed) && F32(s, startTime) &&
         F32(s, endTime) && F32(s, fadeInTime) && F32(s, fadeOutTime) && Bool(s, moveInRotatedSpace) &&
         Bool(s, startEndInEffectTime);
}

}  // namespace Vyr
