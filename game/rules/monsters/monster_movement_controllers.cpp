/*
 * Queues a monster's move together with what has to surround it: a reserved space at the
 * destination and a fresh choice of intent afterwards. Each controller starts at the end time of
 * those queued before it, so the order of the pushes is the order of play. The small helpers on
 * top serve the controllers that carry the move out.
 */
#include "game/rules/monsters/monster_movement_controllers.h"

#include <cstdint>

#include "dungeon/objects/jump_flex_mover.h"
#include "dungeon/objects/jump_float_mover.h"
#include "dungeon/objects/reserved_space_obj.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_choose_intent_controller.h"
#include "game/rules/monsters/monster_move_controller.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_wait_controller.h"

namespace {
constexpr uint32_t kThawMs = 200;
}  // namespace

namespace DskMonsterMovementControllersShared {

bool Crossed(float last, float now, float mark) { return last < mark && mark <= now; }

Vyr::Point2D<float> ArenaCentre(DskDungeon* arena) {
  return {arena->GetSpace().GetCentreX(), arena->GetSpace().GetCentreY()};
}

void SetState(DskMultiplayerObj* figure, uint32_t state) {
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->SetState(state, -1);
}

void FaceCentre(DskDungeon* arena, DskMultiplayerObj* figure) {
  const Vyr::Point2D<float> centre = ArenaCentre(arena);
  DskDungeonHelpers::TurnObjTowards(figure, {centre.x - figure->x, centre.y - figure->y});
}

}  // namespace DskMonsterMovementControllersShared

// ---- moving a monster ----

namespace DskDungeonHelpers {

bool MoveMonsterTo(DskDungeon* arena, DskMonsterObj* monster, float speed, uint8_t style, Vyr::Object* observer,
                   Vyr::Point2D<float> destination) {
  if (!arena || !monster) return false;
  // Only a move with an observer is turned into a thaw. The observer is attached to the wait
  // instead, so it still has a controller to follow; without one the move is queued despite the
  // freeze.
  if (observer) {
    if (DskDungeonObjController* freeze = monster->GetParallelController(DskMonsterObjController::TYPE_FREEZE)) {
      monster->StopParallelController(arena, freeze);
      Vyr::StrongRef<DskMonsterWaitController> thaw(new DskMonsterWaitController(nullptr, kThawMs));
      thaw->startTime = monster->GetControllersEndTime();
      thaw->AddObserver(observer);
      monster->PushController(thaw.Get());
      return false;
    }
  }
  Vyr::StrongRef<DskMonsterMoveController> move(
      DskMonsterMoveController::Create(speed, style, observer, {monster->x, monster->y}, destination));
  move->startTime = monster->GetControllersEndTime();

  Vyr::StrongRef<EmwReservedSpaceObj> reserved(new EmwReservedSpaceObj());
  reserved->Init(monster->radius, 0, "monster_move", -1.0f, destination.x, destination.y);
  reserved->owner = Vyr::WeakRef(monster);
  // The class's collider is copied to the footprint, so the reserved space matches the monster's
  // shape; without a class only the radius counts.
  if (DskMonsterClass* cls = monster->GetMonsterClass()) {
    reserved->footprint.width = cls->colliderSize.x;
    reserved->footprint.above = cls->colliderSize.y;
    reserved->footprint.below = cls->colliderSize.z;
    reserved->footprint.offset = cls->colliderCenterOffset;
    reserved->footprint.enabled = 1;
  }
  // If the space cannot be inserted, the move still goes ahead, just without a reservation to
  // remove at its end.
  if (arena->InsertDungObj(reserved.Get(), false)) move->attachedObject = Vyr::WeakRef(reserved.Get());
  monster->PushController(move.Get());

  int32_t intentIndex = -1;
  if (auto* intent = Vyr::Cast<DskMonsterBlockBase>(monster->GetIntent())) {
    intentIndex = intent->GetId();
  } else {
    // With no current intent of that type, the first queued choice supplies the index. If there is
    // none either, it stays -1 and the move is queued alone.
    for (auto& queued : monster->queuedControllers)
      if (auto* choose = Vyr::Cast<DskMonsterChooseIntentController>(queued.Get())) {
        intentIndex = choose->intentIndex;
        break;
      }
  }
  if (intentIndex < 0) return true;
  Vyr::StrongRef<DskMonsterChooseIntentController> choose(new DskMonsterChooseIntentController());
  choose->intentIndex = intentIndex;
  choose->checkUsability = true;
  // Read again now that the move is queued, so the choice begins when the move ends.
  choose->startTime = monster->GetControllersEndTime();
  monster->PushController(choose.Get());
  return true;
}

}  // namespace DskDungeonHelpers
