/*
 * Switches the monster's frozen state on when the controller starts and off when it finishes. The
 * state itself lives on the monster, so each start needs its matching finish. The one field of its
 * own, showEffect, is written and read after the base class's data.
 */
#include "game/rules/monsters/monster_freeze_controller.h"

#include "engine/storage/field_stream.h"
#include "engine/storage/root.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_freeze_stun_controllers.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskMonsterFreezeStunControllersShared;

VYR_IMPLEMENT_CLASS(DskMonsterFreezeController, "DskMonsterFreezeController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterFreezeController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterFreezeController, DskMonsterObjController))

void DskMonsterFreezeController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObjController::NotifyStart(arena, figure);
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  if (!monster) return;
  monster->SetFrozen(true);
  monster->SetIntentShown(true);
  if (showEffect) DskCommonEffectsManager::Spawn("freeze", arena, monster);
  // This covers a stun that was there before the freeze; the frozen flag is already set, so both
  // states hold when the notice goes out.
  if (monster->IsStunned()) PostStunnedAndFrozen();
}

void DskMonsterFreezeController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) {
    monster->SetFrozen(false);
    // A monster without an intent keeps its display setting.
    if (monster->GetIntent()) monster->SetIntentShown(true);
  }
  // The base is told even when the figure is not a monster.
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterFreezeController::Fields(S& s) {
  // Encode and Decode both go through this list, which keeps their order the same.
  return s(showEffect);
}

void DskMonsterFreezeController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterFreezeController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
