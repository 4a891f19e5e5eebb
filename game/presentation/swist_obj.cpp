/*
 * Holds the look and timing of a swing placed over a point, and takes itself off the board once
 * the swing and its trail have run out.
 */
#include "game/presentation/swist_obj.h"

#include "dungeon/scene/dungeon_scene.h"
#include "engine/core/log_sink.h"

// Made in code only.
VYR_IMPLEMENT_CLASS(DskSwistObj, "DskSwistObj", nullptr, nullptr, nullptr, nullptr, VYR_BASE(DskSwistObj, EmwDungObj))

DskSwistObj::DskSwistObj() { flags = FLAG_FRONT_PASS | FLAG_NO_FLOOR_TEST; }

void DskSwistObj::SetupSwistOverEnemy(uint32_t look_, uint32_t element_, bool impact_, float px, float py) {
  element = element_;
  x = px;
  y = py;
  trailLifetime = 0.15f;
  impact = impact_;
  // Point, element, impact and trail time are already stored here; an unknown look keeps the
  // previous look and lifetime.
  if (look_ >= kLookCount) {
    Vyr::Log(Vyr::LOG_ERROR, "DskSwistObj::SetupSwistOverEnemy -> No swist look (%d)", static_cast<int>(look_));
    return;
  }
  look = look_;
  // The wide, bright swings last a little longer.
  const bool longSwing = look_ == 1 || look_ == 9 || look_ == 10 || look_ == 11 || look_ == 13;
  lifetime = longSwing ? 0.2f : 0.15f;
}

bool DskSwistObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  age += dt;
  // A long swing leaves after 0.2 + 0.15 = 0.35 seconds, the others after 0.3.
  if (age >= lifetime + trailLifetime && scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
  return true;
}
