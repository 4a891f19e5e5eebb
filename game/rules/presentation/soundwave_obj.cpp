/*
 * Draws a growing ring of 64 points whose segments can be hidden one by one. There is no setup
 * method: radius, rate, type, texture, visibility and segment factors are filled in from outside,
 * and the zero defaults show nothing. UpdateObj advances progress and RenderBack turns it into a
 * radius and a fade.
 */
#include "game/rules/presentation/soundwave_obj.h"

#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "game/rules/presentation/shockwave_obj.h"
#include "game/rules/presentation/wave_ring_objs.h"

using namespace DskWaveRingObjsShared;

namespace {
Vyr::RefObj* CreateSoundwave() { return new DskSoundwaveObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskSoundwaveObj, "DskSoundwaveObj", nullptr, &CreateSoundwave, nullptr, nullptr,
                    VYR_BASE(DskSoundwaveObj, EmwDungObj))

DskSoundwaveObj::DskSoundwaveObj() = default;

DskSoundwaveObj::~DskSoundwaveObj() = default;

bool DskSoundwaveObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  // With a rate of 0 progress stands still, so the wave does not end by itself.
  progress += dt * rate;
  if (progress >= DskShockwaveObj::kEnd && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}

void DskSoundwaveObj::RenderBack(float dt, EmwDungeonBase* scene) {
  static constexpr uint32_t kColours[kTypeCount][2] = {
      {0xFFFF0000u, 0xFFFF0000u}, {0xFFFF00FFu, 0xFFFF00FFu}, {0xFFC8CD00u, 0xFFFFF540u}, {0xFFFFFFFFu, 0xFFFFC820u}};
  if (!(progress > 0 && progress < 1) || !texture_ || !scene || type < 0 || type >= kTypeCount) return;
  const float r = progress * maximumRadius;
  for (int i = 0; i < kPoints; ++i) {
    const float a = static_cast<float>(i) * kTwoPi / kPoints;
    const float dx = r * std::sin(a), dy = r * std::cos(a);
    // A point needs floor at the ring and at 85 % of its radius: for r = 100 both 100 and 85 units
    // out are tested.
    const bool onFloor = scene->IsPointOnFloor(x - dx, y - dy) && scene->IsPointOnFloor(x - 0.85f * dx, y - 0.85f * dy);
    visibility[i] = Faded(visibility[i], onFloor, dt) * segmentFactor[i];
  }
  visibility[0] *= segmentFactor[0];
  const RingLook look{kColours[type][0], kColours[type][1], 0, 1, 1, 0, 0.7f};
  DrawRingAt(*this, r, texture_.Get(), scene, [&] { AddRing(look, visibility, kPoints, RingFade(progress)); });
}
