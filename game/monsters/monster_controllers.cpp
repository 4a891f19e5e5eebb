#include "game/monsters/monster_controllers.h"

#include "dungeon/scene/dungeon_scene.h"
#include "game/monsters/monster_obj.h"

const char DskControllerEventBegin = 0;
const char DskControllerEventCue = 0;
const char DskControllerEventFinish = 0;
const char DskControllerEventTargetDamaged = 0;
const char DskControllerEventTargetKilled = 0;

namespace {

// Controllers are made by their default factory only.
template <class T>
Vyr::RefObj* MakeController() {
  return new T;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterObjController, "DskMonsterObjController", nullptr,
                    &MakeController<DskMonsterObjController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterObjController, DskDungeonObjController))
VYR_IMPLEMENT_CLASS(DskMonsterWaitController, "DskMonsterWaitController", nullptr,
                    &MakeController<DskMonsterWaitController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterWaitController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterEscapeController, "DskMonsterEscapeController", nullptr,
                    &MakeController<DskMonsterEscapeController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterEscapeController, DskMonsterObjController))

void DskMonsterObjController::Notify(const char* tag, EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  DskControllerEvent event;
  event.kind = tag;
  event.figure = monster;
  event.controller = this;
  event.dungeon = dungeon;
  Vyr::StrongRef<DskMonsterObjController> self(this);  // an observer may drop the last other reference
  NotifyObservers(&event);
  if (dungeon && tag != &DskControllerEventCue) dungeon->ProcessEvent(&event);
}

void DskMonsterObjController::NotifyBegin(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  Notify(&DskControllerEventBegin, dungeon, monster);
}

void DskMonsterObjController::NotifyFinish(EmwDungeonBase* dungeon, DskMonsterObj* monster) {
  Notify(&DskControllerEventFinish, dungeon, monster);
}
