/*
 * Replaces a monster's intent with its class's stun action for as long as the controller runs,
 * then gives the earlier intent back. NotifyStart stores the intent in the controller's own fields
 * before it queues anything, and NotifyFinish reads those fields. The choice of an action is
 * queued only on an authoritative monster, while the stunned state is set and cleared on any copy.
 */
#include "game/rules/monsters/monster_stun_controller.h"

#include "engine/storage/field_stream.h"
#include "engine/storage/root.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_action_stun.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_choose_intent_controller.h"
#include "game/rules/monsters/monster_freeze_stun_controllers.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/common_effects_manager.h"

using namespace DskMonsterFreezeStunControllersShared;

namespace {
// Queues the choice of the class's action with that id behind the monster's controllers.
void QueueChooseIntent(DskMonsterObj* monster, int32_t intentIndex) {
  // The end time is read before the push, so the choice starts once the controllers already queued
  // have run out.
  Vyr::StrongRef<DskMonsterChooseIntentController> choose(new DskMonsterChooseIntentController());
  choose->intentIndex = intentIndex;
  choose->startTime = monster->GetControllersEndTime();
  monster->PushController(choose.Get());
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterStunController, "DskMonsterStunController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskMonsterStunController>, nullptr, nullptr,
                    VYR_BASE(DskMonsterStunController, DskMonsterObjController))

void DskMonsterStunController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskMonsterObjController::NotifyStart(arena, figure);
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  if (!monster) return;
  DskMonsterActionBase* intent = monster->GetIntent();
  hadIntent = intent != nullptr;
  // Index 0 is also what a monster without an intent gets, so hadIntent, not the index, decides
  // whether NotifyFinish restores anything.
  savedIntentIndex = intent ? static_cast<uint32_t>(intent->GetId()) : 0;
  if (monster->authoritative) {
    DskMonsterClass* cls = monster->GetMonsterClass();
    DskMonsterActionBase* stunAction = nullptr;
    if (cls) {
      // The class's own stun slot wins. Only if it holds no DskMonsterActionStun does the first
      // one among the intents count.
      if (auto* builtIn = Vyr::Cast<DskMonsterActionStun>(cls->GetStun())) stunAction = builtIn;
      for (DskMonsterIntentBase* candidate : cls->Intents().Members())
        if (!stunAction) stunAction = Vyr::Cast<DskMonsterActionStun>(candidate);
    }
    if (stunAction)
      QueueChooseIntent(monster, stunAction->GetId());
    else
      Vyr::Log(Vyr::LOG_ERROR, "DskMonsterStunController::NotifyStart -> Stun intent not found in monster class");
  }
  monster->SetStunned(true);
  monster->turnsSinceStun = 0;
  if (!monster->statusBar.stunMark) {
    monster->statusBar.stunMark = true;
    monster->statusBar.RefreshMarks();
  }
  if (showEffect) DskCommonEffectsManager::Spawn("stun", arena, monster);
  // Runs after SetStunned(true), so the monster is already marked as both when the combined state
  // is posted.
  if (monster->IsFrozen()) PostStunnedAndFrozen();
}

void DskMonsterStunController::NotifyFinish(DskDungeon* arena, DskMultiplayerObj* figure) {
  auto* monster = Vyr::Cast<DskMonsterObj>(figure);
  if (monster) {
    if (monster->authoritative && hadIntent) {
      monster->SetPreferredIntent(savedIntentIndex);
      DskMonsterActionBase* running = monster->GetRunningAction();
      // A running action that belongs to no feature is left to go on: the preferred intent is set,
      // but no new choice is queued behind it.
      if (!running || DskMonsterActionRules::BelongsToFeature(running))
        if (DskMonsterActionBase* next = monster->GetMonsterAction(arena)) QueueChooseIntent(monster, next->GetId());
    }
    monster->SetStunned(false);
  }
  DskMonsterObjController::NotifyFinish(arena, figure);
}

template <class S>
bool DskMonsterStunController::Fields(S& s) {
  // Encode and Decode both go through this list, so its order is the stream's layout. Sending the
  // remembered intent lets a decoded copy restore it in NotifyFinish.
  return s(hadIntent, savedIntentIndex, showEffect);
}

void DskMonsterStunController::Encode(Vyr::File* stream) {
  DskMonsterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskMonsterStunController::Decode(Vyr::File* stream) {
  return DskMonsterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}
