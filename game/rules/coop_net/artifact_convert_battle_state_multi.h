#pragma once
// The co-op conversion: it starts once every peer is here and the board is still, pauses while a lost
// peer is being decided about, and the peers meet at a barrier before the torments act.
#include <cstdint>
#include <memory>

#include "game/rules/battle/battle_state.h"
#include "game/rules/coop_net/artifact_convert_battle_state_base.h"
#include "game/rules/coop_net/battle_barrier.h"

class DskArtifactConvertBattleStateMulti : public DskArtifactConvertBattleStateBase {
  VYR_DECLARE_CLASS(DskArtifactConvertBattleStateMulti)
 public:
  static constexpr int32_t kBarrierId = 9;
  static constexpr float kBarrierTimeout = 15.0f;

  DskArtifactConvertBattleStateMulti();
  ~DskArtifactConvertBattleStateMulti() override;

  void OnEnterState(DskBattleControllerBase* controller) override;
  // The barrier once the sequence had its time: passed, the torments; timed out, error 213.
  void Update(float step, DskBattleControllerBase* controller) override;
  int32_t ProcessMessage(Vyr::MultiplayerMessage* message, DskBattleControllerBase* controller) override;

  DskBattleBarrier* GetBarrier() const { return barrier_.get(); }

  bool started = false;

 private:
  std::unique_ptr<DskBattleBarrier> barrier_;
  bool ended_ = false;
};
