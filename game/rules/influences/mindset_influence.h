/*
 * Specialises the shared draw influence with one more parameter and its own answer to a draw,
 * leaving the rest to the base.
 */
#pragma once
// Each draw gives the hero "Block" x counter.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/on_draw_card_influence.h"

class DskMindsetInfluence : public DskOnDrawCardInfluence {
  VYR_DECLARE_CLASS(DskMindsetInfluence)
 public:
  using DskOnDrawCardInfluence::DskOnDrawCardInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnCardDrawn(DskDungeon* arena) override;
};
