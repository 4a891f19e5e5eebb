/*
 * Launches one projectile from each stored point towards the devouring figure, at a speed that
 * depends on its distance. NotifyStart reseeds the engine and then draws one curve for each point,
 * so the order of the points is part of what peers must share along with the seed.
 */
#include "game/rules/monsters/monster_devour_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/field_stream.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/presentation/projectile_logic_obj.h"

VYR_IMPLEMENT_CLASS(DskMonsterDevourController, "DskMonsterDevourController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterDevourController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterDevourController, DskMonsterObjController))

float DskMonsterDevourController::NextCurve() {
  // Scales the 32-bit draw by 2 to the power of -32, then by 0.3, and adds 0.1: a draw of
  // 2147483648 gives 0.5 * 0.3 + 0.1 = 0.25.
  return static_cast<float>(engine.Next()) * (1.0f / 4294967296.0f) * 0.3f + 0.1f;
}

void DskMonsterDevourController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterDevourController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  // Must come before the first NextCurve; starting again with the same seed and points repeats the
  // same curves.
  engine.seed(seed);
  if (!arena || !figure) return;
  // Every projectile arrives as the controller ends; a length of 0 would make the speed infinite.
  const float seconds = static_cast<float>(std::max<uint32_t>(duration, 1)) / 1000.0f;
  const Vyr::Point2D<float> target = figure->GetPos();
  for (const Vyr::Point2D<float>& point : points) {
    DskProjectileParams launch;
    launch.noView = true;
    launch.effectPath = kEffect;
    launch.start = point;
    launch.target = Vyr::WeakRef(figure);
    launch.targetPoint = target;
    // Distance over flight time: with a duration of 500, a point 300 units away flies at 300 / 0.5
    // = 600 units a second, and one 100 units away at 200.
    launch.speed = std::hypot(target.x - point.x, target.y - point.y) / seconds;
    launch.arc = NextCurve();
    Vyr::StrongRef<DskProjectileLogicObj> projectile(new DskProjectileLogicObj());
    projectile->Init(arena, launch);
    arena->AddLogicObject(projectile.Get(), false);
  }
}

template <class S>
bool DskMonsterDevourController::Fields(S& s) {
  return s(points, seed);
}

void DskMonsterDevourController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterDevourController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
