/*
 * Puts a monster into its appear state when the controller starts and into idle when it finishes,
 * then brings its immunity marks up to date and, if asked, fades it in. The fade flag travels with
 * the base controller's data when the controller is written to or read from a stream.
 */
#include "game/rules/monsters/monster_appear_controller.h"

#include "engine/storage/field_stream.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_obj.h"

VYR_IMPLEMENT_CLASS(DskMonsterAppearController, "DskMonsterAppearController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterAppearController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterAppearController, DskMonsterObjController))

void DskMonsterAppearController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  // Keeps the controller alive to the end of the call, even if the base call releases the last
  // other reference.
  Vyr::StrongRef<DskMonsterAppearController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->SetState(DMS_APPEAR, -1);
}

void DskMonsterAppearController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterAppearController> self(this);
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) {
    monster->SetState(DMS_IDLE, -1);
    // The immunity marks can only be known once the monster is on the board.
    DskMonsterIntentIcon& bar = monster->statusBar;
    const bool freezeMark = !monster->CanBeFrozen(arena);
    const bool stunMark = !monster->CanBeStunned(arena);
    // The marks are the inverse of the monster's abilities: one that cannot be frozen gets the
    // freeze mark. The bar is refreshed only when a mark changes.
    if (bar.freezeMark != freezeMark || bar.stunMark != stunMark) {
      bar.freezeMark = freezeMark;
      bar.stunMark = stunMark;
      bar.RefreshMarks();
    }
    if (restoreOpacity) DskMonsterOpacity::FadeTo(monster, 1.0f);
  }
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterAppearController::Fields(S& s) {
  return s(restoreOpacity);
}

void DskMonsterAppearController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterAppearController::Decode(Vyr::File* stream) {
  // The base part was written first, so it is read first; if it fails, the own field is left
  // unread.
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
