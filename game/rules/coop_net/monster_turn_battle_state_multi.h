#pragma once
// The co-op monster turn (the single-player one:
// game/rules/battle/monster_turn_battle_state_base.h).
#include <cstdint>
#include <memory>

#include "game/rules/battle/monster_turn_battle_state_base.h"
#include "game/rules/coop_net/battle_barrier.h"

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
