#pragma once
// The appearance of the figures in a single-player battle: it hands over to the battle-start
// conversion of the heroes' artifacts.
#include "game/rules/battle/appear_battle_state_base.h"
#include "game/rules/battle/battle_state.h"

class DskAppearBattleStateSingle : public DskAppearBattleStateBase {
  VYR_DECLARE_CLASS(DskAppearBattleStateSingle)
 public:
  explicit DskAppearBattleStateSingle(bool firstAppearance_ = false) : firstAppearance(firstAppearance_) {}
  void Update(float step, DskBattleControllerBase* controller) override;
  void OnMonsterScheduleReady(DskBattleControllerBase* controller) override { waitingForSchedule = false; }
  // Hands over to the battle-start conversion of the heroes' artifacts.
  void OnAppearFinished(DskBattleControllerBase* controller) override;
  float StartHeroesAppear(DskBattleControllerBase* controller) override;
  bool firstAppearance;
};
