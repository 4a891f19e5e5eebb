/*
 * Moves a played effect along a path of its own. Update counts down the delay, works out the
 * offset for the current total time and lends the base class the shifted position for the length
 * of its call; Render repeats the shift with the offset Update left in motionOffset. The stored
 * position therefore stays the centre of the motion, and SetPosition moves that centre. The offset
 * is computed from total time instead of being summed up, so it does not drift.
 */
#include "engine/fx/effect_adv_inst_obj.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/property.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/screen_pinned_clip.h"
#include "engine/render/transform.h"

namespace Vyr {

namespace {
// A std::string cannot be built from a null pointer, so a null name becomes an empty one.
Object* NamedAdvInstObj(const char* name) { return new EffectAdvInstObj(name ? name : ""); }

RefObj* DefaultAdvInstObj() { return new EffectAdvInstObj("unnamed"); }
}  // namespace

VYR_IMPLEMENT_CLASS(EffectAdvInstObj, "EffectAdvInstObj", &NamedAdvInstObj, &DefaultAdvInstObj, nullptr,
                    &EffectAdvInstObj::RegisterProperties, VYR_BASE(EffectAdvInstObj, EffectInstObj))

EffectAdvInstObj::EffectAdvInstObj(std::string name, Point3D<float> at, Point2D<float> radius, Point2D<float> period,
                                   Point2D<float> timeOffset)
    : EffectInstObj(std::move(name), at), harmonicRadius(radius), harmonicPeriod(period), harmonicTimeOffset(timeOffset) {}

void EffectAdvInstObj::SetAutoOrient(bool on) {
  flags = static_cast<uint8_t>(on ? flags | FLAG_AUTO_ORIENT : flags & ~FLAG_AUTO_ORIENT);
}

void EffectAdvInstObj::SetPosition(Point3D<float> at) {
  // Angle 0 points towards negative y: a move by (0, -5) gives atan2(0, 5) = 0, one by (10, 0) a
  // quarter turn. An unchanged position has no direction, so the rotation stays.
  if (GetAutoOrient() && !(at == position))
    rotation = std::atan2(at.x - position.x, -(at.y - position.y));
  position = at;
}

int EffectAdvInstObj::Update(VyrTime dt) {
  delay -= dt;
  if (delay > 0) return 1;
  totalTime += dt;
  rotation += dt * autoRotSpeed * playbackSpeed;
  const Point2D<float> previous = motionOffset;
  const float t = totalTime;
  motionOffset = {0, 0};
  // Sine on x and cosine on y make an ellipse. With radius 10, period 4 and no time offset, t = 0
  // gives (0, 10) and t = 1 gives (10, 0).
  if (harmonicRadius.x != 0 || harmonicRadius.y != 0) {
    constexpr double kTwoPi = 6.283185307179586;
    motionOffset.x =
        static_cast<float>(std::sin(kTwoPi * (double(t) + harmonicTimeOffset.x) / harmonicPeriod.x) * harmonicRadius.x);
    motionOffset.y =
        static_cast<float>(std::cos(kTwoPi * (double(t) + harmonicTimeOffset.y) / harmonicPeriod.y) * harmonicRadius.y);
  }
  if (noiseMovement.x != 0 || noiseMovement.y != 0) {
    // The two axes read the noise along different lines, so x and y wander separately instead of
    // along one diagonal.
    const float s = noiseSpeed;
    motionOffset.x += noiseMovement.x * PerlinNoise3D(s * t, 0.5f * s * t, 0.1f * s * t);
    motionOffset.y += noiseMovement.y * PerlinNoise3D(0.1f * s * t + 0.1f, 0.2f - 0.6f * s * t, 0.33f - s * t);
  }
  const float dx = motionOffset.x - previous.x, dy = motionOffset.y - previous.y;
  // This replaces the spin added above whenever the offset changed; in a frame without motion the
  // spin stands.
  if (GetAutoOrient() && (dx != 0 || dy != 0)) rotation = std::atan2(dx, -dy);
  // The base Update may release the object from its parents. The extra reference keeps it alive
  // until the position is put back.
  AddRef();
  const Point3D<float> stored = position;
  position.x += motionOffset.x;
  position.y += motionOffset.y;
  const int result = EffectInstObj::Update(dt);
  position = stored;
  Release();
  return result;
}

int EffectAdvInstObj::Render(VyrTime elapsed) {
  if (delay > 0) return 1;
  const Point3D<float> stored = position;
  position.x += motionOffset.x;
  position.y += motionOffset.y;
  const int result = EffectInstObj::Render(elapsed);
  position = stored;
  return result;
}

void EffectAdvInstObj::RegisterProperties(CppClass* cls) {
  using A = EffectAdvInstObj;
  AddMemberField<A>(cls, "Harmonic Radius", &A::harmonicRadius);
  AddMemberField<A>(cls, "Harmonic Period", &A::harmonicPeriod);
  AddMemberField<A>(cls, "Harmonic T. Offset", &A::harmonicTimeOffset);
  AddMemberField<A>(cls, "Auto Rot. Speed", &A::autoRotSpeed);
  // Auto-orient is one bit of flags, not a field, so the property goes through the accessors.
  cls->AddValueProperty(new GetSetMemberProp<A, bool>(
      "Auto Orient To Motion", 0, [](A& a) { return a.GetAutoOrient(); },
      [](A& a, const bool& on) { a.SetAutoOrient(on); }));
  AddMemberField<A>(cls, "Noise movement", &A::noiseMovement);
  AddMemberField<A>(cls, "Noise speed", &A::noiseSpeed);
  // This is the running countdown, so it reads lower after each Update and goes below zero once
  // the effect plays.
  AddMemberField<A>(cls, "Delay", &A::delay);
}

}  // namespace Vyr
