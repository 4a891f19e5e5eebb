#pragma once
// The influence phases of a single-player battle: each influence begins as soon as the last one is
// done, and the round moves on when none is left.
#include <cstdint>
#include <vector>

#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/influence_battle_state_base.h"

class DskInfluenceInstanceBase;

class DskInfluenceBattleStateSingle : public DskInfluenceBattleStateBase {
  VYR_DECLARE_CLASS(DskInfluenceBattleStateSingle)
 public:
  using DskInfluenceBattleStateBase::DskInfluenceBattleStateBase;

  void OnEnterState(DskBattleControllerBase* controller) override;
  void Update(float step, DskBattleControllerBase* controller) override;
  void OnExitState(DskBattleControllerBase* controller) override;
  // Begins the next influence not yet run, moving to the next group with influences when the
  // current one is done; false when no influence is left.
  bool BeginExecution(DskBattleControllerBase* controller);

  int32_t groupIndex = 0;
  int32_t currentInfluenceId = -1;
  std::vector<int32_t> executedIds;

 private:
  DskInfluenceInstanceBase* FindCurrent(DskBattleControllerBase* controller);
};
