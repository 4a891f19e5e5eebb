#pragma once
// Multiplies the cost of the hero's cards by "Cost multiplier" and leaves a hidden "frozen_revert"
// influence that puts it back at the end of the heroes' turn.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskFrozenInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskFrozenInfluence)
 public:
  // The class of the hidden influence that undoes the change.
  static constexpr const char* kRevertClass = "frozen_revert";

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};
