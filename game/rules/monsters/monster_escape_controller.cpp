/*
 * Lets a monster leave the battle as a timed controller: the start fades the figure out and sets
 * its disappearing state, and the finish removes it from the arena. No kill is counted and no kill
 * event is raised here, which sets an escape apart from a death.
 */
#include "game/rules/monsters/monster_escape_controller.h"

#include "engine/storage/field_stream.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskMonsterControllersShared;

VYR_IMPLEMENT_CLASS(DskMonsterEscapeController, "DskMonsterEscapeController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterEscapeController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterEscapeController, DskMonsterObjController))

void DskMonsterEscapeController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterEscapeController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  if (!monster) return;
  DskMonsterOpacity::FadeTo(monster, 0.0f);
  monster->SetState(DMS_DISAPPEAR, transitionType);
}

void DskMonsterEscapeController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterEscapeController> self(this);
  // The figure is used after the base finish and again during its removal, so it is held until
  // both are done.
  Vyr::StrongRef<DskMultiplayerObj> keep(figure);
  DskMonsterObjController::NotifyFinish(arena, figure);
  RemoveFromBattle(arena, Vyr::Cast<DskMonsterObj>(figure));
}

template <class S>
bool DskMonsterEscapeController::Fields(S& s) {
  return s(transitionType);
}

void DskMonsterEscapeController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterEscapeController::Decode(Vyr::File* stream) {
  // A failed base read stops here and leaves transitionType untouched.
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
