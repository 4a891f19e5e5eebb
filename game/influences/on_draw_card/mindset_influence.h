/*
 * Turns card draws into block, leaving the card filter to its base.
 */
#pragma once
#include "game/influences/influence_instance.h"
#include "game/influences/on_draw_card/on_draw_card_influence.h"

// Each draw gives the hero "Block" x counter.
class DskMindsetInfluence : public DskOnDrawCardInfluence {
  VYR_DECLARE_CLASS(DskMindsetInfluence)
 public:
  using DskOnDrawCardInfluence::DskOnDrawCardInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // With "Block" 2 and a counter of 3, a draw gives 6.
  void OnCardDrawn(DskDungeon* arena) override;
};
