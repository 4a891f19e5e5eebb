#pragma once
// Contraptions that strengthen their hero: one that pays at every turn start and scales the hero's
// card damage to monsters and the block its cards give, and one that turns each paid activation into
// block.
#include <cstdint>

#include "game/rules/influences/contraption_base.h"
#include "game/rules/influences/influence_hooks.h"

// Pays one activation at the start of every heroes' turn; while it exists the hero's card hits on
// monsters are scaled by "Damage multiplier" and its cards' block by "Block multiplier".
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

// Pays up to counter activations at the start of every heroes' turn, or when a card sets it off, and
// gives the hero "Block amount" for each one paid. Removed once its counter is 0.
class DskMechatronicInfluence : public DskContraptionInfluence, public ICardActivable {
  VYR_DECLARE_CLASS(DskMechatronicInfluence)
 public:
  using DskContraptionInfluence::DskContraptionInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  // The peers that do not decide for the hero play the grant's presentation.
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void Activate(DskCardContext context) override;
  // Pays activations until one fails or the counter is reached, queuing the block of each.
  void GrantBlock(DskDungeon* arena);
};
