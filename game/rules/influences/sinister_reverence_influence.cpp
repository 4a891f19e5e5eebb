#include "game/rules/influences/sinister_reverence_influence.h"

#include <algorithm>

#include "game/rules/board/battle_events.h"
#include "game/rules/edges/game_edges.h"
#include "game/rules/influences/running_battle.h"

VYR_CLASS(DskSinisterReverenceInfluence, DskMultiplayerCardUseInfluence)

bool DskSinisterReverenceInfluence::OnMultiplayerCardUse(DskCardContext) {
  if (GetCounter() < 1) return false;
  SetUsesLeft(std::max(GetCounter() - 1, 0));
  if (GetCounter() < 1) limitReached_ = true;
  return true;
}

void DskSinisterReverenceInfluence::Tick(IDskRunningBattle* controller) {
  DskMultiplayerCardUseInfluence::Tick(controller);
  if (!controller) return;
  if (controller->IsSinglePlayer()) {
    // The turn ends when a use takes the last one, not again in every frame without uses.
    const bool used = cardsPlayed_ > 0;
    SetUsesLeft(std::max(GetCounter() - cardsPlayed_, 0));
    if (used && GetCounter() < 1) limitReached_ = true;
    cardsPlayed_ = 0;
  }
  if (limitReached_) {
    // The player turn ends as on the screen's request.
    DskEventForceEndTurn endTurn(this, 1);
    controller->ProcessEvent(&endTurn);
    limitReached_ = false;
  }
  if (GetCounter() <= 0) {
    DskAchievementEvents::SinisterReverenceLimitReached reached;
    DskGameEvents::Post(&reached);
  }
}
