#pragma once
// Pays up to counter activations at the start of every heroes' turn, or when a card sets it off, and
// gives the hero "Block amount" for each one paid. Removed once its counter is 0.
#include "game/rules/influences/contraption_influence.h"
#include "game/rules/influences/influence_hooks.h"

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
