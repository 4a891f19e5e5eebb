#pragma once
// After the monsters' turn, a heroes' turn with "Cards expected count" uses of "Card type" cards (or
// more, with "Can exceed count") gives the hero the influence "Influence name".
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/on_tracked_cards_played_this_turn_influence.h"

class DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence : public DskOnTrackedCardsPlayedThisTurnInfluence {
  VYR_DECLARE_CLASS(DskPushInfluenceOnTrackedCardsCountMetThisTurnInfluence)
 public:
  using DskOnTrackedCardsPlayedThisTurnInfluence::DskOnTrackedCardsPlayedThisTurnInfluence;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnTrackedCardsCountMet(const DskInfluenceExecution& execution) override;
  bool IsCountMet();
};
