/*
 * Scales the board's light along a curve of elapsed time over duration. UpdateObj advances the
 * clock and enlists the object with the scene once, GetLightFactor reads that clock, and at the
 * end the object withdraws from the scene.
 */
#include "dungeon/scene/light_dim_object.h"

#include "dungeon/scene/dungeon_base.h"
#include "engine/anim/easing.h"

namespace {
Vyr::RefObj* CreateLightDim() { return new DskLightDimObject; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskLightDimObject, "DskLightDimObject", nullptr, &CreateLightDim, nullptr, nullptr,
                    VYR_BASE(DskLightDimObject, EmwDungObj))

DskLightDimObject::DskLightDimObject(float durationSeconds) : duration(durationSeconds) {}

bool DskLightDimObject::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (!registered && scene) {
    scene->AddFadePreservedObj(this);
    registered = true;
  }
  elapsed += dt;
  if (elapsed >= duration && scene && IsInScene()) {
    // Full light from this frame on, whoever still holds the object.
    scene->RemoveFadePreservedObj(this);
    scene->RemoveDungObj(this, 0.0f);
  }
  return true;
}

float DskLightDimObject::GetLightFactor() {
  // A duration of 0 or less counts as already finished, which also avoids the division.
  return kFloor + kRise * Vyr::EaseBack(duration > 0.0f ? elapsed / duration : 1.0f);
}
