/*
 * Sets the monster's intent when the controller starts and returns the figure to idle when it
 * finishes. The intent is held as an index into the monster class's actions, so the start looks
 * the action up through the figure's class and hands it to SetIntent. When the index is -1 or the
 * lookup yields no action, a trace line is logged and the intent stays as it was.
 */
#include "game/rules/monsters/monster_choose_intent_controller.h"

#include "engine/core/log_sink.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_obj.h"

VYR_IMPLEMENT_CLASS(DskMonsterChooseIntentController, "DskMonsterChooseIntentController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterChooseIntentController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterChooseIntentController, DskMonsterObjController))

void DskMonsterChooseIntentController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  // Holds this controller for the whole call, in case something called below drops the last other
  // reference to it.
  Vyr::StrongRef<DskMonsterChooseIntentController> self(this);
  DskMonsterObjController::NotifyStart(arena, figure);
  if (intentIndex == -1) {
    Vyr::Log(Vyr::LOG_TRACE, "Choose intent: -1");
    return;
  }
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  DskMonsterClass* monsterClass = monster ? monster->GetMonsterClass() : nullptr;
  auto* action =
      Vyr::Cast<DskMonsterActionBase>(monsterClass ? monsterClass->FindAction(intentIndex) : nullptr);
  if (!action) {
    Vyr::Log(Vyr::LOG_TRACE, "Choose intent: null");
    return;
  }
  monster->SetIntent(action, arena, checkUsability);
}

void DskMonsterChooseIntentController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  Vyr::StrongRef<DskMonsterChooseIntentController> self(this);
  // Idle is set before the base finish, whether or not the start found an action.
  if (auto* monster = Vyr::Cast<DskMonsterObj>(figure)) monster->SetState(DMS_IDLE, -1);
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterChooseIntentController::Fields(S& s) {
  return s(intentIndex, checkUsability);
}

void DskMonsterChooseIntentController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterChooseIntentController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
