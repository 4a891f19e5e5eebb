#pragma once
// The appearance of the figures in a co-op battle: the peers meet at an opening barrier, the server
// schedules the monsters' appearance and sends the schedule's length to everyone, each peer shows
// its own hero appearing, and a closing barrier lets all peers go on together.
#include <cstdint>
#include <memory>

#include "game/rules/coop_net/battle_barrier.h"
#include "game/rules/battle/appear_battle_state_base.h"

class DskAppearBattleStateMulti : public DskAppearBattleStateBase {
  VYR_DECLARE_CLASS(DskAppearBattleStateMulti)
 public:
  static constexpr int32_t kOpeningBarrier = 5;
  static constexpr int32_t kClosingBarrier = 6;
  static constexpr float kOpeningTimeout = 5.0f;
  static constexpr float kClosingTimeout = 15.0f;
  // The state that follows, made by name: the co-op battle-start conversion of the heroes' artifacts.
  static constexpr const char* kNextState = "DskArtifactConvertBattleStateMulti";

  struct Stage {
    int32_t barrierId;
    bool sent = false;
    bool passed = false;
  };

  DskAppearBattleStateMulti();
  ~DskAppearBattleStateMulti() override;

  // The opening barrier first, then the appear steps, then the closing barrier; a barrier that times
  // out ends the battle with error 200.
  void Update(float step, DskBattleControllerBase* controller) override;
  // Barrier messages, and the schedule (message 14) while waiting for it; a schedule that comes in
  // another step waits.
  int32_t ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* controller) override;
  // Gives every hero figure of this peer that has not appeared yet its appearance, and shows the
  // heroes' sectors.
  void OnExitState(DskBattleControllerBase* controller) override;
  // The server sends the schedule's length to every peer, itself included.
  void OnMonsterScheduleReady(DskBattleControllerBase* controller) override;
  void OnAppearFinished(DskBattleControllerBase* controller) override {}
  // Only this peer's hero figure, at 400 ms times its id; the time all heroes take.
  float StartHeroesAppear(DskBattleControllerBase* controller) override;

  DskBattleBarrier* GetBarrier() const { return barrier_.get(); }
  Stage opening{kOpeningBarrier};
  Stage closing{kClosingBarrier};

 private:
  // Sends once, then steps the barrier: true once passed; a time-out ends the battle.
  bool RunStage(Stage& stage, float step, DskBattleControllerBase* controller);

  std::unique_ptr<DskBattleBarrier> barrier_;
  bool ended_ = false;
};
