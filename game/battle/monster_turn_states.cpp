/*
 * Runs the monsters' turn, one monster at a time, until none has an intent left, then hands over
 * to the influence phase that follows. Each tick winds down the acting monster, then starts the
 * next one if the arena is idle. The single-player and co-op states share this through EnterTurn,
 * RunTurn and ExitTurn. Entering and leaving must stay paired, because they set and clear the
 * arena's monsterTurn flag.
 */
#include "game/battle/monster_turn_states.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "game/battle/battle_controller.h"
#include "game/battle/dungeon.h"
#include "game/battle/influence_states.h"
#include "game/core/duskvane_game.h"
#include "game/monsters/monster_battle_features.h"
#include "game/monsters/monster_obj.h"

namespace {

float FastMonsterTurnFactor() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  // The factor is 1 when the setting is off or no game instance exists.
  return game && game->GetDuskvaneData().settings.fastMonsterTurn ? DskMonsterTurnBattleStateBase::kFastSpeed : 1.0f;
}

void SetSpeedFactor(DskDungeon* arena, float factor) {
  if (arena) arena->monsterSpeedFactor = factor;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterTurnBattleStateBase, "DskMonsterTurnBattleStateBase", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskMonsterTurnBattleStateBase, DskBattleState))
VYR_IMPLEMENT_CLASS(DskMonsterTurnBattleStateSingle, "DskMonsterTurnBattleStateSingle", nullptr,
                    &DskMakeState<DskMonsterTurnBattleStateSingle>, nullptr, nullptr,
                    VYR_BASE(DskMonsterTurnBattleStateSingle, DskMonsterTurnBattleStateBase))
VYR_IMPLEMENT_CLASS(DskMonsterTurnBattleStateMulti, "DskMonsterTurnBattleStateMulti", nullptr,
                    &DskMakeState<DskMonsterTurnBattleStateMulti>, nullptr, nullptr,
                    VYR_BASE(DskMonsterTurnBattleStateMulti, DskMonsterTurnBattleStateBase))

DskMonsterObj* DskMonsterTurnBattleStateBase::GetActingMonster() const { return actingMonster.GetAs<DskMonsterObj>(); }

// An intent marks a monster that has yet to act. Carrying it out releases it, so the search,
// repeated from the start each time, moves on to the next monster in position order.
DskMonsterObj* DskMonsterTurnBattleStateBase::FindNextMonster(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  if (!arena) return nullptr;
  std::vector<DskMonsterObj*> monsters;
  arena->CollectMonsters(monsters);
  DskDungeon::SortMonstersByPosition(monsters);
  for (DskMonsterObj* monster : monsters)
    if (monster->GetIntent()) return monster;
  return nullptr;
}

void DskMonsterTurnBattleStateBase::StartMonster(DskMonsterObj* monster, DskDungeon* arena) {
  actingMonster = monster;
  DskMonsterFeaturePushAction::Execute(monster, arena);
}

// Lets go of the acting monster in two steps, each taken only on a tick when it has no running
// action. The first performs its intent and sets windDown; the second clears both the flag and the
// monster. If the intent starts an action, the second step waits for it: action ends, intent
// performed, its action runs and ends, monster released.
void DskMonsterTurnBattleStateBase::WindDown(float step) {
  if (DskMonsterObj* monster = GetActingMonster(); monster && !monster->GetRunningAction()) {
    if (windDown) {
      windDown = false;
      actingMonster.Reset();
    } else {
      windDown = true;
      // The intent is queued to be carried out and released.
      if (monster->GetIntent()) monster->PerformIntent();
    }
  }
  // Time counts on every tick, whether or not a monster is acting.
  elapsed += step;
}

void DskMonsterTurnBattleStateBase::EnterTurn(DskBattleControllerBase* controller) {
  if (DskDungeon* arena = controller->GetArena()) arena->monsterTurn = true;
}

void DskMonsterTurnBattleStateBase::RunTurn(float step, DskBattleControllerBase* controller) {
  // Comes first, so that a monster released in this tick can be followed by the next one without
  // losing a tick.
  WindDown(step);
  DskDungeon* arena = controller->GetArena();
  // Set again on each tick, so a change of the fast-turn setting during the turn takes effect at
  // once.
  SetSpeedFactor(arena, FastMonsterTurnFactor());
  // A busy arena holds back both the next monster and the end of the turn, so what is still
  // playing finishes first.
  if (HasActingMonster() || !arena || arena->IsBusy()) return;
  if (DskMonsterObj* next = FindNextMonster(controller)) {
    StartMonster(next, arena);
    return;
  }
  if (arena->IsBusy()) return;
  // Reached only with no monster acting, no intent left and an idle arena.
  controller->SetState(new DskInfluenceBattleStateSingle(DskInfluenceBattleStateBase::PHASE_AFTER_MONSTERS));
}

void DskMonsterTurnBattleStateBase::ExitTurn(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  // Puts normal speed back, since the fast factor is meant for this turn and value changes
  // elsewhere take their duration from the monster speed.
  SetSpeedFactor(arena, 1.0f);
  if (arena) arena->monsterTurn = false;
}

void DskMonsterTurnBattleStateSingle::OnEnterState(DskBattleControllerBase* controller) { EnterTurn(controller); }

void DskMonsterTurnBattleStateSingle::Update(float step, DskBattleControllerBase* controller) {
  RunTurn(step, controller);
}

void DskMonsterTurnBattleStateSingle::OnExitState(DskBattleControllerBase* controller) { ExitTurn(controller); }

DskMonsterTurnBattleStateMulti::DskMonsterTurnBattleStateMulti() = default;

DskMonsterTurnBattleStateMulti::~DskMonsterTurnBattleStateMulti() = default;

void DskMonsterTurnBattleStateMulti::OnEnterState(DskBattleControllerBase* controller) {
  EnterTurn(controller);
  // A new barrier for each entry, so nothing carries over from an earlier monster turn.
  turnEndBarrier_ = std::make_unique<TurnEndBarrier>();
}

void DskMonsterTurnBattleStateMulti::Update(float step, DskBattleControllerBase* controller) {
  RunTurn(step, controller);
}

void DskMonsterTurnBattleStateMulti::OnExitState(DskBattleControllerBase* controller) { ExitTurn(controller); }
