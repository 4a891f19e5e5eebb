#pragma once
// The monsters' part of a round: every monster that chose an intent carries it out, one at a time,
// in board order (x, then y, each truncated toward zero).
#include "game/rules/battle/battle_state.h"

class DskDungeon;
class DskMonsterObj;

class DskMonsterTurnBattleStateBase : public DskBattleState {
  VYR_DECLARE_CLASS(DskMonsterTurnBattleStateBase)
 public:
  // Monster actions run this much faster with the fast monster turn setting on.
  static constexpr float kFastSpeed = 5.0f;

  // The speed factor of the monsters' actions with the fast monster turn setting on.
  static void SetSpeedFactor(DskDungeon* arena, float factor);
  // The arena's monsters by board position; the first with a chosen intent, or null.
  static DskMonsterObj* FindNextMonster(DskBattleControllerBase* controller);
  // The monster acts: its push-action features queue their actions.
  void StartMonster(DskMonsterObj* monster, DskDungeon* arena);
  // A monster whose actions stopped is told its intent is finished, and dropped on the next call.
  void WindDown(float step);
  bool HasActingMonster() const { return actingMonster.Get() != nullptr; }
  DskMonsterObj* GetActingMonster() const;

  Vyr::WeakRef actingMonster;
  bool windDown = false;

 protected:
  // The turn as one machine runs it: the monsters act one after another, then influence phase 2.
  void EnterTurn(DskBattleControllerBase* controller);
  void RunTurn(float step, DskBattleControllerBase* controller);
  void ExitTurn(DskBattleControllerBase* controller);
};
