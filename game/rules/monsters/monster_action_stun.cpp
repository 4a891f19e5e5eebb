/*
 * Lets a stunned monster spend its turn on a short pause, then stops the parallel stun controller
 * if there is one. The start of the pause comes back through ProcessEvent, which plays the stun
 * sound with a varied gain and pitch.
 */
#include "game/rules/monsters/monster_action_stun.h"

#include "engine/core/property.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_obj_controller.h"
#include "game/rules/board/monster_obj_controller.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_wait_controller.h"

using namespace DskMonsterActionsShared;

VYR_CLASS(DskMonsterActionStun, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterActionStun)

void DskMonsterActionStun::PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) {
  if (!monster) return;
  // The pause is timed to begin when the monster's already queued controllers end.
  DskMonsterActionRules::QueueController(monster, new DskMonsterWaitController(nullptr, kPauseMs),
                                         monster->GetControllersEndTime(), this);
  if (DskDungeonObjController* stun = monster->GetParallelController(DskMonsterObjController::TYPE_STUN))
    monster->StopParallelController(Vyr::Cast<DskDungeon>(scene), stun);
}

int DskMonsterActionStun::ProcessEvent(Vyr::VyrEvent* event) {
  const DskEventObjControllerRecord* begin = AsControllerStart(event);
  if (!begin) return 1;
  // Separate statements fix the order of the two draws, which function arguments would not, and
  // both happen even without an arena or figure.
  float pitchDraw = DrawFraction();
  float gainDraw = DrawFraction();
  if (begin->arena && begin->figure)
    begin->arena->PlayDungSoundByName(kSound, begin->figure->x, begin->figure->y, 0.6f + 0.2f * gainDraw,
                                        0.6f + 0.8f * pitchDraw, 0.0f, EDSP_MEDIUM);
  return 1;
}
