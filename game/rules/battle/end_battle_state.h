#pragma once
// The terminal state: victory, defeat, error (with its code) or abandonment. It closes the battle
// and hands it to the run (the flow edge EndIntoRun), which scores it, decides whether the run goes
// on and saves the hero.
#include <cstdint>

#include "game/rules/battle/battle_state.h"

class DskEndBattleState : public DskBattleState {
  VYR_DECLARE_CLASS(DskEndBattleState)
 public:
  // An error end keeps the code; other kinds keep none.
  explicit DskEndBattleState(uint8_t kind_ = END_VICTORY, int32_t errorCode_ = 0)
      : kind(kind_), errorCode(errorCode_), errorCodeSet(kind_ == END_ERROR && errorCode_ != 0) {}
  void OnEnterState(DskBattleControllerBase* controller) override;

  uint8_t kind;
  int32_t errorCode;
  bool errorCodeSet;
  int32_t controllerValueA = 0;
  int32_t controllerValueB = 0;
  // What the state decided, for the screens that follow it.
  bool runOver = false;
  bool savedFinished = false;
  bool savedContinuing = false;
  // The screen the battle leaves for (a navigator screen id); 0 while nothing was queued.
  int32_t nextScreen = 0;
};
