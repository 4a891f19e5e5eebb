#pragma once
// At every turn start, tries up to counter activations (stopping at the first failure) and draws
// one card per activation paid.
#include "game/rules/influences/contraption_influence.h"
#include "game/rules/influences/influence_instance.h"

class DskModifyCardDrawContraption : public DskContraptionInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDrawContraption)
 public:
  using DskContraptionInfluence::DskContraptionInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};
