#pragma once
// The round banner between the sides' turns; it carries where the battle goes next and creates that
// state when the banner is three quarters through.
#include <cstdint>

#include "game/rules/battle/battle_state.h"

class DskTransitionRoundBattleState : public DskBattleState {
  VYR_DECLARE_CLASS(DskTransitionRoundBattleState)
 public:
  DskTransitionRoundBattleState(uint8_t side_ = SIDE_NONE, uint8_t kind_ = TRANSITION_MONSTER_PREPARE)
      : side(side_), kind(kind_) {}
  // Shows the banner and tells the game object the kind.
  void OnEnterState(DskBattleControllerBase* controller) override;
  void Update(float step, DskBattleControllerBase* controller) override;
  // Messages wait for the next state.
  int32_t ProcessMessage(Vyr::MultiplayerMessage*, DskBattleControllerBase*) override { return MESSAGE_KEEP; }
  // The banner's three phases together: 0 without a battle screen.
  static float GetBannerDuration(DskBattleControllerBase* controller);
  uint8_t side;
  uint8_t kind;
  bool done = false;
};
