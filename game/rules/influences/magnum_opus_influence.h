#pragma once
// Pays one activation at the start of every heroes' turn; while it exists the hero's card hits on
// monsters are scaled by "Damage multiplier" and its cards' block by "Block multiplier".
#include <cstdint>

#include "game/rules/influences/contraption_influence.h"
#include "game/rules/influences/influence_hooks.h"

class DskMagnumOpusInfluence : public DskContraptionInfluence,
                               public ICardDamageModifierInfluence,
                               public ICardParamValueModifierInfluence {
  VYR_DECLARE_CLASS(DskMagnumOpusInfluence)
 public:
  using DskContraptionInfluence::DskContraptionInfluence;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  // The multipliers go first: "Block multiplier", "Damage multiplier", then the payment's parameters.
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver, int32_t value) override;
};
