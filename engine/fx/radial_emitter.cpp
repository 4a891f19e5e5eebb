/*
 * Emits particles from a ring sector, each moving along the direction in which it was placed. Emit
 * gets the count from EmitCount, moves the origin, then picks an angle, a distance and a speed for
 * each particle. The setters for angles and distances also rescale emitRate when it is linked to
 * the size and no burst is set. They therefore compute the factor from the old limits before
 * storing the new one.
 */
#include "engine/fx/radial_emitter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log_sink.h"
#include "engine/core/property.h"
#include "engine/core/saturate.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/emitter_mover.h"
#include "engine/fx/fx_record.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

namespace Vyr {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

VYR_CLASS(RadialEmitter, ParticleEmitter)
VYR_BUILDABLE_FROM_STREAMS(RadialEmitter)

void RadialEmitter::RegisterProperties(CppClass* cls) {
  using R = RadialEmitter;
  AddMemberField<R>(cls, "Speed Min", &R::speedMin);
  AddMemberField<R>(cls, "Speed Max", &R::speedMax);
  cls->AddValueProperty(new GetSetMemberProp<R, float>(
      "Center. Dist. Min", 0, [](R& e) { return e.GetDistMin(); }, [](R& e, const float& v) { e.SetDistMin(v); }));
  cls->AddValueProperty(new GetSetMemberProp<R, float>(
      "Center. Dist. Max", 0, [](R& e) { return e.GetDistMax(); }, [](R& e, const float& v) { e.SetDistMax(v); }));
  // Angles are stored in radians and shown in degrees. Edits go through the setter, so a linked
  // rate follows them.
  cls->AddValueProperty(new GetSetMemberProp<R, float>(
      "Angle Min", 0, [](R& e) { return e.GetAngleMin() * kRadToDeg; },
      [](R& e, const float& v) { e.SetAngleMin(v * kDegToRad); }));
  cls->AddValueProperty(new GetSetMemberProp<R, float>(
      "Angle Max", 0, [](R& e) { return e.GetAngleMax() * kRadToDeg; },
      [](R& e, const float& v) { e.SetAngleMax(v * kDegToRad); }));
  AddMemberField<R>(cls, "Uniform Bursts", &R::uniformBursts);
  AddMemberField<R>(cls, "Advanced\\Emitter Scale", &R::emitterScale);
  AddEmitterGroupProperties(cls);
}

RadialEmitter::RadialEmitter(std::string name) : ParticleEmitter(std::move(name)) { emitRate = 10.0f; }

void RadialEmitter::SetAngleMin(float b) {
  // The rate follows the sector's width: moving the minimum from -45 to 0 degrees with the maximum
  // at 45 halves it. An old width of 0 would divide by zero, so the rate then stays.
  if (RateLinked() && angleMax_ - angleMin_ != 0) emitRate *= (angleMax_ - b) / (angleMax_ - angleMin_);
  angleMin_ = b;
}

void RadialEmitter::SetAngleMax(float b) {
  if (RateLinked() && angleMax_ - angleMin_ != 0) emitRate *= (b - angleMin_) / (angleMax_ - angleMin_);
  angleMax_ = b;
}

void RadialEmitter::SetDistMin(float r) {
  // Differences of squared radii compare ring areas, as pi cancels out. With a maximum of 20,
  // raising the minimum from 0 to 10 gives 300 / 400, so the rate drops to 0.75 of itself.
  if (RateLinked())
    emitRate *= std::max(100.0f, distMax_ * distMax_ - r * r) / std::max(100.0f, distMax_ * distMax_ - distMin_ * distMin_);
  distMin_ = r;
}

void RadialEmitter::SetDistMax(float r) {
  // The floor of 100 keeps the divisor above zero for a ring without area, such as the default
  // one: going from 0 to 20 with the minimum at 0 multiplies the rate by 400 / 100 = 4.
  if (RateLinked())
    emitRate *= std::max(100.0f, r * r - distMin_ * distMin_) / std::max(100.0f, distMax_ * distMax_ - distMin_ * distMin_);
  distMax_ = r;
}

int RadialEmitter::Emit(float dt, Point3D<float> origin, float angle, ParticleList* list,
                        EffectInstanceBase* instance) {
  const int n = EmitCount(dt, list, instance);
  if (n < 1) return 0;
  origin = MovedOrigin(origin, instance, angle);
  const float c = std::cos(angle), s = std::sin(angle);
  const float cx = origin.x + position.x * c - position.y * s;
  const float cy = origin.y + position.x * s + position.y * c;
  const bool uniform = uniformBursts && burstParticles > 0;
  // Uniform bursts start at the minimum and stop one step short of the maximum: four particles
  // over -45 to 45 degrees go to -45, -22.5, 0 and 22.5. On a full circle the first and last thus
  // don't coincide.
  const float step = (angleMax_ - angleMin_) / static_cast<float>(n);
  for (int k = 0; k < n; ++k) {
    const float phi = uniform ? angle + angleMin_ + static_cast<float>(k) * step
                              : angle + angleMin_ + FxUniform() * (angleMax_ - angleMin_);
    Particle* p = NewParticle(instance->effectTime, k);
    // An angle of 0 points towards -y. The scale is applied after the instance's angle is
    // included, so its axes do not turn with the instance, and it stretches both the place and the
    // velocity.
    const float dirX = std::sin(phi) * emitterScale.x, dirY = -std::cos(phi) * emitterScale.y;
    const float d = FxRandom(distMin_, distMax_);
    const float v = FxRandom(speedMin, speedMax);
    p->x = cx + d * dirX;
    p->y = cy + d * dirY;
    p->vx = v * dirX;
    p->vy = v * dirY;
    Place(p, list, angle);
  }
  return n;
}

bool RadialEmitter::Serialize(ObjectSerializator* s) {
  using namespace FxRecord;
  // Saving writes kVersion; loading replaces it with the stored number and refuses a newer one.
  // Records below 2 lack uniformBursts and those below 3 lack emitterScale, which then keep their
  // current values. Limits are read straight into the members, so no setter rescales the rate.
  uint8_t version = kVersion;
  if (!U8(s, version) || version > kVersion) return false;
  if (!F32(s, speedMin) || !F32(s, speedMax) || !F32(s, angleMin_) || !F32(s, angleMax_) || !F32(s, distMin_) ||
      !F32(s, distMax_))
    return false;
  if (version >= 2 && !Bool(s, uniformBursts)) return false;
  if (version >= 3 && !Pair(s, emitterScale)) return false;
  return ParticleEmitter::Serialize(s);
}

}  // namespace Vyr
