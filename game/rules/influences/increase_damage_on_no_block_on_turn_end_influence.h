/*
 * Joins a turn-end trigger to a damage modifier, with the counter as the one value they share: the
 * trigger raises it and the additive hook reads it.
 */
#pragma once
// Grows by one each heroes' turn that ends without block and adds its counter to the hero's cards.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/on_turn_end_without_block_influence.h"

class DskIncreaseDamageOnNoBlockOnTurnEndInfluence : public DskOnTurnEndWithoutBlockInfluence,
                                                     public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskIncreaseDamageOnNoBlockOnTurnEndInfluence)
 public:
  using DskOnTurnEndWithoutBlockInfluence::DskOnTurnEndWithoutBlockInfluence;
  // Signals use on a real change before storing the value.
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // Decides whether the turn ended without block and only then calls OnTurnEndWithoutBlock.
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Going through SetCounter makes each step, such as 2 to 3, signal use.
  void OnTurnEndWithoutBlock() override { SetCounter(GetCounter() + 1); }
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  // Leaves damage alone, so the counter is not applied a second time.
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
};
