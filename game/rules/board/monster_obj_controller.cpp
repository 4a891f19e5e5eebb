/*
 * Registers the monster controllers' base class and wraps reported ids and a value in an event for
 * its observers.
 */
#include "game/rules/board/monster_obj_controller.h"

#include <utility>

#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"

VYR_IMPLEMENT_CLASS(DskMonsterObjController, "DskMonsterObjController", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskMonsterObjController, DskDungeonObjController))

void DskMonsterObjController::NotifyCue(DskDungeon* arena, DskMultiplayerObj* figure, std::vector<uint32_t> ids,
                                        int32_t value) {
  // Keeps the controller alive until NotifyEvent returns, even if an observer releases the last
  // other reference to it.
  Vyr::StrongRef<DskDungeonObjController> self(this);
  DskEventObjControllerCustom cue(GetSide(), figure, this, arena);
  cue.ids = std::move(ids);
  cue.value = value;
  NotifyEvent(&cue);
}
