#pragma once
// The start of the heroes' half of a round: block is reset, mana set and the opening hand drawn.
#include <cstdint>
#include <vector>

#include "game/rules/battle/battle_state.h"

class DskPlayerPrepareBattleState : public DskBattleState {
  VYR_DECLARE_CLASS(DskPlayerPrepareBattleState)
 public:
  static constexpr int32_t kTurnMana = 3;

  struct DrawRequest {
    uint32_t characterId;
    int32_t count;
  };

  // Heroes lose their block unless an influence keeps it; the turn is announced.
  void OnEnterState(DskBattleControllerBase* controller) override;
  // Mana, forced starting cards (round 1) and the opening draw, the queued draws, then phase 0.
  void Update(float step, DskBattleControllerBase* controller) override;
  // Draws asked for before the first update wait for it.
  void ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase* controller) override;
  bool IsPlayerSide() override { return true; }

  std::vector<DrawRequest> drawRequests;

 private:
  void PrepareHero(Vyr::Object* hero, DskBattleControllerBase* controller);
};
