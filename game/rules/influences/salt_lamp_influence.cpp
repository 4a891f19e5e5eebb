/*
 * Rewards a turn without counted kills by giving the owner another influence. The turn start
 * clears the kill count, OnMonsterKilled raises it, and the end of the monsters' turn checks it
 * and starts the presentation timer. ExecuteStep then waits for that timer before it sends the
 * push event to the parents.
 */
#include "game/rules/influences/salt_lamp_influence.h"

#include "engine/core/log_sink.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/influence_support.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskInfluenceSupport;

VYR_CLASS(DskSaltLampInfluence, DskInfluenceInstanceBase, IOnMonsterKilledInfluence)

void DskSaltLampInfluence::BeginExecute(const DskInfluenceExecution& execution) {
  if (execution.phase == PHASE_TURN_START) {
    NotifyUsed();
    killsThisTurn_ = 0;
  } else if (execution.phase == PHASE_MONSTERS_TURN_END && killsThisTurn_ == 0) {
    NotifyUsed();
    TriggerOwnerEffects(execution.controller ? execution.controller->GetArena() : nullptr);
    presentationTimer_.Set(kPresentationTime);
  }
}

bool DskSaltLampInfluence::ExecuteStep(const DskInfluenceStep& step) {
  // A timer that is already done ends the step without a push, so the bonus goes out only in the
  // step in which the countdown finishes.
  if (presentationTimer_.IsDone()) return true;
  if (!presentationTimer_.CountDown(step.frameTime)) return false;
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  DskInfluenceClass* bonus = manager ? manager->FindByName(kBonusClassName) : nullptr;
  // The missing class is logged and the step still reports completion, so the execution does not
  // wait for a bonus that cannot come.
  if (!bonus) {
    Vyr::Log(Vyr::LOG_ERROR, "DskSaltLampInfluence::ExecuteStep -> Cannot find %s influence", kBonusClassName);
    return true;
  }
  DskEventPushInfluence push(this, GetLinkedCharacterId(), bonus);
  SendEventToParents(&push);
  return true;
}

void DskSaltLampInfluence::OnMonsterKilled(DskDungeon* arena, DskMonsterObj*, EmwDungObj* killer,
                                           DskCardContextCache*) {
  auto* figure = Vyr::Cast<DskCharacterObj>(killer);
  // A kill counts only while at least one living monster is in the arena.
  if (!figure || figure->id != GetLinkedCharacterId() || !arena || arena->CountLivingMonsters() < 1) return;
  NotifyUsed();
  ++killsThisTurn_;
}

void DskSaltLampInfluence::OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj*, DskCardContext) {
  // Before the first counted kill this marks the influence active; the count itself changes in
  // OnMonsterKilled.
  if (killsThisTurn_ < 1 && hero && hero->id == GetLinkedCharacterId()) SetActive(true);
}
