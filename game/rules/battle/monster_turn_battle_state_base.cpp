/*
 * Runs the monsters' turn as a small cycle driven by RunTurn: find a monster that still has an
 * intent, start it, wait until its actions stop, wind it down, and look again. The acting monster
 * and the windDown flag carry the cycle from one update to the next. When no intent is left and
 * the arena is idle, the influence state takes over.
 */
#include "game/rules/battle/monster_turn_battle_state_base.h"

#include <vector>

#include "engine/core/class_registry.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_flow_edges.h"
#include "game/rules/battle/influence_battle_state_base.h"
#include "game/rules/battle/influence_battle_state_single.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/monster_battle_features.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/monsters/monster_feature_push_action.h"
#include "game/rules/monsters/monster_obj.h"

namespace {
// RunTurn asks for this on each update, so a setting changed during the turn takes effect on the
// next one.
float FastMonsterTurnFactor() {
  return GetDskBattleFlowEdges().FastMonsterTurn() ? DskMonsterTurnBattleStateBase::kFastSpeed : 1.0f;
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterTurnBattleStateBase, "DskMonsterTurnBattleStateBase", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskMonsterTurnBattleStateBase, DskBattleState))

void DskMonsterTurnBattleStateBase::SetSpeedFactor(DskDungeon* arena, float factor) {
  if (arena) arena->monsterSpeedFactor = factor;
}

DskMonsterObj* DskMonsterTurnBattleStateBase::GetActingMonster() const { return actingMonster.GetAs<DskMonsterObj>(); }

DskMonsterObj* DskMonsterTurnBattleStateBase::FindNextMonster(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller ? controller->GetArena() : nullptr;
  if (!arena) return nullptr;
  std::vector<DskMonsterObj*> monsters;
  DskMonsterObj::CollectOn(*arena, monsters);
  DskMonsterObj::SortByPosition(monsters);
  // No list is kept between calls: progress rests on a monster losing its intent once it has
  // acted, otherwise the same one would be found again.
  for (DskMonsterObj* monster : monsters)
    if (monster->GetIntent()) return monster;
  return nullptr;
}

void DskMonsterTurnBattleStateBase::StartMonster(DskMonsterObj* monster, DskDungeon* arena) {
  actingMonster = monster;
  DskMonsterFeaturePushAction::Execute(monster, arena);
}

void DskMonsterTurnBattleStateBase::WindDown(float step) {
  // Winding down takes two passes without a running action: the first has the intent performed and
  // sets windDown, the second drops the monster. An action started in between holds the second
  // pass back until it stops.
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
  elapsed += step;
}

void DskMonsterTurnBattleStateBase::EnterTurn(DskBattleControllerBase* controller) {
  if (DskDungeon* arena = controller->GetArena()) arena->monsterTurn = true;
}

void DskMonsterTurnBattleStateBase::RunTurn(float step, DskBattleControllerBase* controller) {
  // Comes before the acting-monster check, so a monster dropped in this update makes room for the
  // next one in the same call.
  WindDown(step);
  DskDungeon* arena = controller->GetArena();
  SetSpeedFactor(arena, FastMonsterTurnFactor());
  if (HasActingMonster() || !arena || arena->IsBusy()) return;
  if (DskMonsterObj* next = FindNextMonster(controller)) {
    StartMonster(next, arena);
    return;
  }
  if (arena->IsBusy()) return;
  controller->SetState(new DskInfluenceBattleStateSingle(DskInfluenceBattleStateBase::PHASE_AFTER_MONSTERS));
}

void DskMonsterTurnBattleStateBase::ExitTurn(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  // The factor is stored on the arena, which outlives this state, so it has to go back to normal
  // speed here.
  SetSpeedFactor(arena, 1.0f);
  if (arena) arena->monsterTurn = false;
}
