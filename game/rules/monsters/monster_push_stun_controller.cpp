/*
 * Turns a step of the figure's queue into a stun that runs beside it: when this controller starts,
 * it hands a new DskMonsterStunController to the monster's parallel controllers and carries the
 * effect flag over to it. Encode and Decode send that same flag after the base fields.
 */
#include "game/rules/monsters/monster_push_stun_controller.h"

#include "engine/storage/field_stream.h"
#include "engine/storage/root.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_stun_controller.h"

VYR_IMPLEMENT_CLASS(DskMonsterPushStunController, "DskMonsterPushStunController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterPushStunController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterPushStunController, DskMonsterObjController))

void DskMonsterPushStunController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  // A figure that is no monster, or one whose stun is still running, is left as it is; a second
  // stun neither restarts nor extends the first.
  if (!monster || monster->GetParallelController(TYPE_STUN)) return;
  Vyr::StrongRef<DskMonsterStunController> stun(new DskMonsterStunController());
  stun->showEffect = showEffect;
  monster->StartParallelController(stun.Get(), arena);
}

template <class S>
bool DskMonsterPushStunController::Fields(S& s) {
  return s(showEffect);
}

void DskMonsterPushStunController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterPushStunController::Decode(Vyr::File* stream) {
  // The base part is read first, as Encode wrote it; if that fails, showEffect keeps its value.
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
