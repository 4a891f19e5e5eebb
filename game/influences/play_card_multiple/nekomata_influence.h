/*
 * Follows cards that match the inherited rule, one waiting replay at a time, and starts its
 * counter again from zero once a replay is reported. The counter and the inherited queue are the
 * state that links its hooks.
 */
#pragma once
#include "engine/core/geometry.h"
#include "game/blocks/card_context_cache.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/play_card_multiple/play_specific_card_multiple_influence.h"

// Every "Repeat count"-th matching card is played twice.
class DskNekomataInfluence : public DskPlaySpecificCardMultipleInfluence {
  VYR_DECLARE_CLASS(DskNekomataInfluence)
 public:
  using DskPlaySpecificCardMultipleInfluence::DskPlaySpecificCardMultipleInfluence;
  // Goes straight to the root class, so a removal rule of the classes between does not apply.
  bool ShouldBeRemoved(DskDungeon* arena) override { return DskInfluenceInstanceBase::ShouldBeRemoved(arena); }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // A waiting replay turns tracking off, even for a matching card, until the queue is empty again.
  bool IsTrackedCard(DskCardInstance* card) override { return Queue().empty() && MatchesRule(card); }
  // Replaces the parent's reaction to a use request with none; the reset waits for OnCardReplayed.
  void OnCardUseRequested(DskCardInstance*) override {}
  void OnCardReplayed(DskCardInstance*) override { SetCounter(0); }
};
