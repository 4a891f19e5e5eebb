/*
 * Dims the scene's light for a time through a factor that runs between two values. The constructor
 * and UpdateObj choose the fade, StartFade sets its ends and rate, and each update moves the
 * progress that GetLightFactor reads.
 */
#include "game/rules/presentation/dungeon_fade_preserver.h"

#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"

namespace {
Vyr::RefObj* CreateFadePreserver() { return new DskDungeonFadePreserver(0.0f, 1.0f, 1.0f); }
}  // namespace

VYR_IMPLEMENT_CLASS(DskDungeonFadePreserver, "DskDungeonFadePreserver", nullptr, &CreateFadePreserver, nullptr,
                    nullptr, VYR_BASE(DskDungeonFadePreserver, EmwDungObj))

DskDungeonFadePreserver::DskDungeonFadePreserver(float strength, float fadeInTime, float fadeOutTime) {
  radius = 20.0f;
  flags = FLAG_LIGHT_PASS | FLAG_PROP;
  // Strength 0.7 gives a depth of 0.3; anything below 0 or above 2 is capped at 1, which dims
  // nothing.
  depth = std::min(std::fabs(strength - 1.0f), 1.0f);
  fadeIn = std::max(fadeInTime, 0.0f);
  fadeOut = std::max(fadeOutTime, 0.0f);
  if (fadeIn == 0) {
    fadingOut = true;
    StartFade(fadeOut, depth, 1.0f);
  } else {
    StartFade(fadeIn, 1.0f, depth);
  }
  if (EmwDungeonBase* scene = EmwDungeonBase::GetCurrent()) scene->AddFadePreservedObj(this);
}

void DskDungeonFadePreserver::StartFade(float time, float fromFactor, float toFactor) {
  from = fromFactor;
  to = toFactor;
  if (time > 0) {
    rate = 1.0f / time;
    progress = 0;
  } else {
    // A fade without duration begins finished, which avoids dividing by zero.
    rate = 1.0f;
    progress = 1.0f;
  }
}

bool DskDungeonFadePreserver::UpdateObj(float dt, EmwDungeonBase* scene) {
  elapsed += dt;
  // The flag keeps the fade back from restarting on every update. With times 1 and 2 it starts
  // just after 1 second, and the object leaves after 3.
  if (!fadingOut && elapsed > fadeIn && elapsed < fadeIn + fadeOut) {
    fadingOut = true;
    StartFade(fadeOut, depth, 1.0f);
  }
  if (elapsed > fadeIn + fadeOut && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  progress = std::clamp(progress + dt * rate, 0.0f, 1.0f);
  return true;
}
