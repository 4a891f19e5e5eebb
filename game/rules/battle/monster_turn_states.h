#pragma once
// The monsters' part of a round: every monster that chose an intent carries it out, one at a time,
// in board order (x, then y, each truncated toward zero).
#include <cstdint>
#include <memory>
#include <vector>

#include "game/rules/coop_net/battle_barrier.h"
#include "game/rules/battle/battle_state.h"

class DskDungeon;
class DskMonsterObj;

class DskMonsterTurnBattleStateBase : public DskBattleState {
  VYR_DECLARE_CLASS(DskMonsterTurnBattleStateBase)
 public:
  // Monster actions run this much faster with the fast monster turn setting on.
  static constexpr float kFastSpeed = 5.0f;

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

class DskMonsterTurnBattleStateSingle : public DskMonsterTurnBattleStateBase {
  VYR_DECLARE_CLASS(DskMonsterTurnBattleStateSingle)
 public:
  void OnEnterState(DskBattleControllerBase* controller) override;
  // Starts the next monster once the last one is done and the arena idle; then influence phase 2.
  void Update(float step, DskBattleControllerBase* controller) override;
  void OnExitState(DskBattleControllerBase* controller) override;
};

// The co-op monster turn: only the server starts monsters (the others follow through its monster
// updates), and the peers meet at the turn-end barrier once no monster has an intent left.
class DskMonsterTurnBattleStateMulti : public DskMonsterTurnBattleStateBase {
  VYR_DECLARE_CLASS(DskMonsterTurnBattleStateMulti)
 public:
  static constexpr int32_t kBarrierId = 10;
  static constexpr float kBarrierTimeout = 15.0f;

  DskMonsterTurnBattleStateMulti();
  ~DskMonsterTurnBattleStateMulti() override;

  // Makes the turn-end barrier.
  void OnEnterState(DskBattleControllerBase* controller) override;
  // The barrier first (passed: influence phase 2; timed out: error 214), then the next monster on
  // the server once every peer is here and the board is still.
  void Update(float step, DskBattleControllerBase* controller) override;
  int32_t ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* controller) override;
  // A new server takes the monster whose action is running as the acting one.
  void OnBecameServer(DskBattleControllerBase* controller) override;
  void OnExitState(DskBattleControllerBase* controller) override;

  DskBattleBarrier* GetBarrier() const { return barrier_.get(); }

 private:
  std::unique_ptr<DskBattleBarrier> barrier_;
  bool ended_ = false;
};
