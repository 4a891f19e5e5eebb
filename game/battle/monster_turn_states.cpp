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

Vyr::RefObj* MakeSingle() { return new DskMonsterTurnBattleStateSingle(); }

float FastMonsterTurnFactor() {
  DuskvaneGame* game = DuskvaneGame::Instance();
  return game && game->GetDuskvaneData().settings.fastMonsterTurn ? DskMonsterTurnBattleStateBase::kFastSpeed : 1.0f;
}

void SetSpeedFactor(DskDungeon* arena, float factor) {
  if (arena) arena->monsterSpeedFactor = factor;
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskMonsterTurnBattleStateBase, "DskMonsterTurnBattleStateBase", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskMonsterTurnBattleStateBase, DskBattleState))
VYR_IMPLEMENT_CLASS(DskMonsterTurnBattleStateSingle, "DskMonsterTurnBattleStateSingle", nullptr, &MakeSingle, nullptr,
                    nullptr, VYR_BASE(DskMonsterTurnBattleStateSingle, DskMonsterTurnBattleStateBase))

DskMonsterObj* DskMonsterTurnBattleStateBase::GetActingMonster() const { return actingMonster.GetAs<DskMonsterObj>(); }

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
  elapsed += step;
}

void DskMonsterTurnBattleStateSingle::OnEnterState(DskBattleControllerBase* controller) {
  if (DskDungeon* arena = controller->GetArena()) arena->monsterTurn = true;
}

void DskMonsterTurnBattleStateSingle::Update(float step, DskBattleControllerBase* controller) {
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

void DskMonsterTurnBattleStateSingle::OnExitState(DskBattleControllerBase* controller) {
  DskDungeon* arena = controller->GetArena();
  SetSpeedFactor(arena, 1.0f);
  if (arena) arena->monsterTurn = false;
}
