/*
 * Slides a figure along a straight line, working out each position from progress and not from the
 * previous step, so uneven updates do not add up to an error. The length comes from walkTime;
 * `speed` is only handed to the monster as its speedMultiplier, so changing it alone does not move
 * the arrival.
 */
#include "game/rules/monsters/monster_walk_controller.h"

#include "engine/core/geometry.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/monsters/monster_movement_controllers.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterMovementControllersShared;

VYR_IMPLEMENT_CLASS(DskMonsterWalkController, "DskMonsterWalkController", nullptr, &Vyr::UnnamedFactoryOf<DskMonsterWalkController>,
                    nullptr, nullptr, VYR_BASE(DskMonsterWalkController, DskMonsterMoveController))

uint32_t DskMonsterWalkController::GetDuration() {
  return DskBattleTiming::WholeMs(walkTime * 1000.0f, 1);
}

void DskMonsterWalkController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterWalkController> self(this);
  DskMonsterMoveController::NotifyStart(arena, figure);
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->speedMultiplier = speed;
  SetState(figure, DMS_MOVE_TO_DEST);
  MoveFigureTo(arena, figure, from);
}

bool DskMonsterWalkController::Update(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (!arena || !figure) return false;
  const float t = GetProgress(arena);
  // Halfway between the ends at t = 0.5: from x 100 to x 300 gives 200.
  Vyr::Point2D<float> point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
  // Measured against the figure's present position, so it must come before MoveFigureTo. A step of
  // zero has no direction and leaves the facing as it is.
  const float dx = point.x - figure->x, dy = point.y - figure->y;
  if (dx != 0 || dy != 0) DskDungeonHelpers::TurnObjTowards(figure, {dx, dy});
  MoveFigureTo(arena, figure, point);
  return false;
}

void DskMonsterWalkController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  SnapAndSettle(arena, figure);
  NotifyCue(arena, figure, {}, 0);
  DskMonsterMoveController::NotifyFinish(arena, figure);
}
