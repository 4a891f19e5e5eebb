/*
 * Turns the parent's repeated play of a card into a cycle, in which the counter climbs with
 * matching uses and drops to zero after a replay. While the queue holds something, no card is
 * tracked.
 */
#pragma once
// Every "Repeat count"-th matching card is played twice.
#include "game/rules/board/card_context_cache.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/influences/play_specific_card_multiple_influence.h"

class DskNekomataInfluence : public DskPlaySpecificCardMultipleInfluence {
  VYR_DECLARE_CLASS(DskNekomataInfluence)
 public:
  using DskPlaySpecificCardMultipleInfluence::DskPlaySpecificCardMultipleInfluence;
  // Goes straight to the grandparent's rule and skips the parent's, so the parent has no say in
  // when this influence ends.
  bool ShouldBeRemoved(DskDungeon* arena) override { return DskInfluenceInstanceBase::ShouldBeRemoved(arena); }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool IsTrackedCard(DskCardInstance* card) override { return Queue().empty() && MatchesRule(card); }
  void OnCardUseRequested(DskCardInstance*) override {}
  // Starts the next cycle; the counter here means uses so far, not uses left.
  void OnCardReplayed(DskCardInstance*) override { SetCounter(0); }
};
