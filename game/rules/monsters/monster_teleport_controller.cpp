/*
 * Moves a monster to its destination in steps tied to progress, not to frames. NotifyStart begins
 * the fade, Update hides, moves and shows the figure as progress passes three marks, and
 * NotifyFinish settles it and reports the cue. lastProgress links one update to the next, so a
 * mark is noticed even when no update lands exactly on it.
 */
#include "game/rules/monsters/monster_teleport_controller.h"

#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_movement_controllers.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterMovementControllersShared;

VYR_IMPLEMENT_CLASS(DskMonsterTeleportController, "DskMonsterTeleportController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterTeleportController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterTeleportController, DskMonsterMoveController))

uint32_t DskMonsterTeleportController::GetDuration() {
  // A speed factor of 2 gives 1000 ms, and the effects get the matching time scale 1 / 2 = 0.5.
  return DskBattleTiming::WholeMs(2000.0f / speedFactor, 1);
}

void DskMonsterTeleportController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterTeleportController> self(this);
  DskMonsterOpacity::FadeTo(figure, 0.0f);
  // The effect plays at the teleport's pace.
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->TeleportEffect(false, 1.0f / speedFactor);
  DskMonsterMoveController::NotifyStart(arena, figure);
}

bool DskMonsterTeleportController::Update(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (!arena || !figure) return false;
  const float t = GetProgress(arena);
  const float p = lastProgress;
  lastProgress = t;
  // The checks stand in order of progress, so one long step, say from 0.3 to 0.7, still hides,
  // moves and shows the figure in that sequence.
  if (Crossed(p, t, 0.4f)) SetState(figure, DMS_HIDDEN);
  if (Crossed(p, t, 0.5f)) {
    MoveFigureTo(arena, figure, to);
    FaceCentre(arena, figure);
  }
  if (Crossed(p, t, 0.66f)) {
    SetState(figure, DMS_IDLE);
    if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->TeleportEffect(true, 1.0f / speedFactor);
  }
  return false;
}

void DskMonsterTeleportController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  SnapAndSettle(arena, figure);
  NotifyCue(arena, figure, {}, 0);
  DskMonsterMoveController::NotifyFinish(arena, figure);
}
