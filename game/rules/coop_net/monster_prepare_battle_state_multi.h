#pragma once
// The co-op monster prepare (the choice of intents:
// game/rules/battle/monster_prepare_battle_state_base.h).
#include <cstdint>
#include <memory>

#include "game/rules/battle/monster_prepare_battle_state_base.h"
#include "game/rules/coop_net/battle_barrier.h"

// The co-op monster prepare: the intents are chosen once every peer is here (the server's choice is
// the one that counts), revealed, and the peers meet at a barrier before the player prepare.
class DskMonsterPrepareBattleStateMulti : public DskMonsterPrepareBattleStateBase {
  VYR_DECLARE_CLASS(DskMonsterPrepareBattleStateMulti)
 public:
  static constexpr int32_t kBarrierId = 11;
  static constexpr float kBarrierTimeout = 10.0f;

  DskMonsterPrepareBattleStateMulti();
  ~DskMonsterPrepareBattleStateMulti() override;

  // This peer's heroes start the round with their turns open; the barrier is made.
  void OnEnterState(DskBattleControllerBase* controller) override;
  // Chooses and reveals once all peers are here, then the barrier: passed, the player prepare;
  // timed out, error 215.
  void Update(float step, DskBattleControllerBase* controller) override;
  int32_t ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* controller) override;

  DskBattleBarrier* GetBarrier() const { return barrier_.get(); }

  bool intentsAssigned = false;

 private:
  std::unique_ptr<DskBattleBarrier> barrier_;
  bool ended_ = false;
};
