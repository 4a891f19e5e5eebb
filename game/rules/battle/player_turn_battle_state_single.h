#pragma once
// The heroes' turn of a single-player battle: the companions show the cards they would play, and the
// next round and influence phase 1 follow the end of the turn once the board is idle.
#include "game/rules/battle/battle_state.h"
#include "game/rules/battle/player_turn_battle_state_base.h"
#include "game/rules/content/card_context.h"

struct DskEventPlayCard;

class DskPlayerTurnBattleStateSingle : public DskPlayerTurnBattleStateBase {
  VYR_DECLARE_CLASS(DskPlayerTurnBattleStateSingle)
 public:
  // Each companion shows the two cards it would play: one of style 1, one of style 0.
  void OnEnterState(DskBattleControllerBase* controller) override;
  // Once the end is requested and the board is idle: the next round and influence phase 1.
  void Update(float step, DskBattleControllerBase* controller) override;
  void ProcessEvent(Vyr::VyrEvent* event, DskBattleControllerBase* controller) override;
  // The companions' shown cards are cleared and every hand is discarded.
  void OnExitState(DskBattleControllerBase* controller) override;
  void OnPlayCard(DskEventPlayCard* play, DskBattleControllerBase* controller) override;
  void ShowCard(const DskCardContext&, DskBattleControllerBase*) override {}
  void EndCardShow(const DskCardContext&, DskBattleControllerBase*) override {}

  bool endRequested = false;
};
