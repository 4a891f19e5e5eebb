/*
 * Registers the wait and escape controllers with the class system, each with a factory and
 * DskMonsterObjController as its base. The factory takes no arguments, so whatever a controller
 * needs has to be set after it is made.
 */
#include "game/monsters/monster_controllers.h"

#include "dungeon/scene/dungeon_scene.h"
#include "game/monsters/monster_obj.h"

namespace {

// Controllers are made by their default factory only.
template <class T>
Vyr::RefObj* MakeController() {
  return new T;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterWaitController, "DskMonsterWaitController", nullptr,
                    &MakeController<DskMonsterWaitController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterWaitController, DskMonsterObjController))
VYR_IMPLEMENT_CLASS(DskMonsterEscapeController, "DskMonsterEscapeController", nullptr,
                    &MakeController<DskMonsterEscapeController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterEscapeController, DskMonsterObjController))
