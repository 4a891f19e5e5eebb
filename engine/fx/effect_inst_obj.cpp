#include "engine/fx/effect_inst_obj.h"

#include <cmath>

#include "engine/core/property.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/screen_pinned_clip.h"
#include "engine/render/transform.h"

namespace Vyr {

namespace {

Object* NamedInstObj(const char* name) { return new EffectInstObj(name ? name : ""); }
RefObj* DefaultInstObj() { return new EffectInstObj("unnamed"); }
Object* NamedAdvInstObj(const char* name) { return new EffectAdvInstObj(name ? name : ""); }
RefObj* DefaultAdvInstObj() { return new EffectAdvInstObj("unnamed"); }

}  // namespace

EffectInstObj::EffectInstObj(std::string name, Point3D<float> at) : AppObject(std::move(name)), position(at) {}

EffectInstObj::~EffectInstObj() = default;

void EffectInstObj::ReleaseFromParents() {
  AddRef();
  while (const ParentLink* link = FirstParentLink()) {
    Object* parent = link->parent;
    VyrGroup group = link->group;
    if (parent->RemoveObject(this, group) == 0 && FirstParentLink() == link) {
      // A parent that does not give the object up would be asked forever.
      UnlinkChild(this, group);
      break;
    }
  }
  Release();
}

int EffectInstObj::Update(VyrTime dt) {
  ParticleEffect* effect = GetEffect();
  if (!effect) return 1;
  if (killTimer > 0) {
    killTimer -= dt;
    if (fadeOutTime > 0 && killTimer < fadeOutTime) power = EffectEase(killTimer / fadeOutTime);
    if (killTimer <= 0) {
      if (fadeOutTime > 0) power = 0;
      Kill(-1.0f, 0, (flags & FLAG_RELEASE_WHEN_FINISHED) != 0);
    }
  }
  const float scaled = dt * playbackSpeed * effect->speedMultiplier;
  AdvanceClock(scaled);
  if (pendingStep > 0 && scaled > 0)
    UpdateElements(pendingStep, rotation + effect->rotationOffset, position, power, false);
  pendingStep = scaled;
  if ((flags & FLAG_RELEASE_WHEN_EMPTY) && particleCount == 0) {
    ReleaseFromParents();
    return 1;
  }
  if (loopsLeft == kFinished && (flags & FLAG_RELEASE_WHEN_FINISHED)) flags |= FLAG_RELEASE_WHEN_EMPTY;
  return 1;
}

int EffectInstObj::Render(VyrTime) {
  if (!(power > 0)) return 1;
  if (scale.x == 1.0f && scale.y == 1.0f) {
    ApplyPendingTime(rotation, position, power);
    return 1;
  }
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const ScreenPinnedClip clip(saved);
  // The transform stack multiplies each step in front: scaled about the effect's origin, then moved
  // to its position, as an unscaled effect is drawn there.
  DX8::Translate(position.x, position.y);
  DX8::Scale(scale.x, scale.y);
  if (ParticleEffect* effect = GetEffect()) {
    UpdateElements(pendingStep, rotation + effect->rotationOffset, {0, 0, position.z}, power, true);
    pendingStep = 0;
  }
  DX8::SetTransform(saved);
  return 1;
}

void EffectInstObj::Kill(float time, float fadeOut, bool release) {
  if (time > 0) {
    killTimer = time;
    fadeOutTime = fadeOut;
    flags = static_cast<uint8_t>(release ? flags | FLAG_RELEASE_WHEN_FINISHED : flags & ~FLAG_RELEASE_WHEN_FINISHED);
    return;
  }
  Stop();
  flags = static_cast<uint8_t>(release ? flags | FLAG_RELEASE_WHEN_EMPTY : flags & ~FLAG_RELEASE_WHEN_EMPTY);
}

EffectAdvInstObj::EffectAdvInstObj(std::string name, Point3D<float> at, Point2D<float> radius, Point2D<float> period,
                                   Point2D<float> timeOffset)
    : EffectInstObj(std::move(name), at), harmonicRadius(radius), harmonicPeriod(period), harmonicTimeOffset(timeOffset) {}

void EffectAdvInstObj::SetAutoOrient(bool on) {
  flags = static_cast<uint8_t>(on ? flags | FLAG_AUTO_ORIENT : flags & ~FLAG_AUTO_ORIENT);
}

void EffectAdvInstObj::SetPosition(Point3D<float> at) {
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
  if (harmonicRadius.x != 0 || harmonicRadius.y != 0) {
    constexpr double kTwoPi = 6.283185307179586;
    motionOffset.x =
        static_cast<float>(std::sin(kTwoPi * (double(t) + harmonicTimeOffset.x) / harmonicPeriod.x) * harmonicRadius.x);
    motionOffset.y =
        static_cast<float>(std::cos(kTwoPi * (double(t) + harmonicTimeOffset.y) / harmonicPeriod.y) * harmonicRadius.y);
  }
  if (noiseMovement.x != 0 || noiseMovement.y != 0) {
    const float s = noiseSpeed;
    motionOffset.x += noiseMovement.x * PerlinNoise3D(s * t, 0.5f * s * t, 0.1f * s * t);
    motionOffset.y += noiseMovement.y * PerlinNoise3D(0.1f * s * t + 0.1f, 0.2f - 0.6f * s * t, 0.33f - s * t);
  }
  const float dx = motionOffset.x - previous.x, dy = motionOffset.y - previous.y;
  if (GetAutoOrient() && (dx != 0 || dy != 0)) rotation = std::atan2(dx, -dy);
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

void EffectInstObj::RegisterProperties(CppClass* cls) {
  AddMemberField<EffectInstObj>(cls, "Playback Speed", &EffectInstObj::playbackSpeed);
  AddMemberField<EffectInstObj>(cls, "Rotation", &EffectInstObj::rotation);
  AddMemberField<EffectInstObj>(cls, "Scale", &EffectInstObj::scale);
  AddMemberField<EffectInstObj>(cls, "Power", &EffectInstObj::power);
}

VYR_IMPLEMENT_CLASS(EffectInstObj, "EffectInstObj", &NamedInstObj, &DefaultInstObj, nullptr,
                    &EffectInstObj::RegisterProperties,
                    VYR_BASE(EffectInstObj, AppObject), VYR_BASE(EffectInstObj, EffectInstanceBase),
                    VYR_BASE(EffectInstObj, IPositionable), VYR_BASE(EffectInstObj, IDuplicatable))

void EffectAdvInstObj::RegisterProperties(CppClass* cls) {
  using A = EffectAdvInstObj;
  AddMemberField<A>(cls, "Harmonic Radius", &A::harmonicRadius);
  AddMemberField<A>(cls, "Harmonic Period", &A::harmonicPeriod);
  AddMemberField<A>(cls, "Harmonic T. Offset", &A::harmonicTimeOffset);
  AddMemberField<A>(cls, "Auto Rot. Speed", &A::autoRotSpeed);
  cls->AddValueProperty(new GetSetMemberProp<A, bool>(
      "Auto Orient To Motion", 0, [](A& a) { return a.GetAutoOrient(); },
      [](A& a, const bool& on) { a.SetAutoOrient(on); }));
  AddMemberField<A>(cls, "Noise movement", &A::noiseMovement);
  AddMemberField<A>(cls, "Noise speed", &A::noiseSpeed);
  AddMemberField<A>(cls, "Delay", &A::delay);
}

VYR_IMPLEMENT_CLASS(EffectAdvInstObj, "EffectAdvInstObj", &NamedAdvInstObj, &DefaultAdvInstObj, nullptr,
                    &EffectAdvInstObj::RegisterProperties, VYR_BASE(EffectAdvInstObj, EffectInstObj))

}  // namespace Vyr
