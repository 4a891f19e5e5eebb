/*
 * Runs a timed light: each update advances the clock, follows the target, blends the colour from
 * zero by Strength, and finally removes the object. Strength depends only on the clock and the
 * three phase lengths. Losing the followed object therefore ends the hold by rewriting those
 * values.
 */
#include "game/rules/monsters/light_obj.h"

#include <algorithm>

#include "dungeon/scene/dungeon_base.h"
#include "engine/core/property.h"

namespace {
Vyr::RefObj* CreateLightObj() { return new DskLightObj; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskLightObj, "DskLightObj", nullptr, &CreateLightObj, nullptr, nullptr,
                    VYR_BASE(DskLightObj, EmwDungObj))

void DskLightObj::SetPos(float px, float py) { EmwDungObj::SetPos(px + attachX, py + attachY); }

// With fadeIn 1, duration 2 and fadeOut 1, elapsed 0.5 gives 0.5, 2 gives 1, 3.5 gives 0.5 and 4
// gives 0.
float DskLightObj::Strength() const {
  if (elapsed < fadeIn) return elapsed / fadeIn;
  if (duration < 0.0f || elapsed <= fadeIn + duration) return 1.0f;
  const float t = (elapsed - fadeIn - duration) / fadeOut;
  return t < 0.0f ? 1.0f : 1.0f - std::min(t, 1.0f);
}

bool DskLightObj::UpdateObj(float dt, EmwDungeonBase* dungeon) {
  elapsed += dt;
  EmwDungObj* target = followed.GetAs<EmwDungObj>();
  // The fade-out starts when the followed figure goes, but never cuts a fade-in short.
  if (dieWithFollowed && !target && elapsed >= fadeIn) {
    elapsed = fadeIn;
    duration = 0.0f;
    // Cleared so that later updates do not set the clock back to the start of the fade-out again.
    dieWithFollowed = false;
  }
  if (target && dungeon) {
    const Vyr::Point2D<float> at = target->GetPos();
    dungeon->MoveDungObj(this, at.x + attachX - x, at.y + attachY - y);
  }
  const float s = Strength();
  if (light) light->color = Vyr::Color::Lerp(Vyr::Color(0u), colour, s);
  // The elapsed test keeps a light that is still at zero strength at the start of its fade-in from
  // being removed.
  if (s == 0.0f && elapsed > fadeIn && dungeon && IsInScene()) dungeon->RemoveDungObj(this, 0.0f);
  return true;
}
