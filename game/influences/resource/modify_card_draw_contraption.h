#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "game/influences/contraption_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// At every turn start, tries up to counter activations (stopping at the first failure) and draws
// one card per activation paid.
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
