#pragma once
// On a hero: heals "Heal amount" at the first turn start it sees, then leaves after its first
// execution phase whichever it was.
#include "engine/core/ref_obj.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskRedCapInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskRedCapInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;

 private:
  bool done_ = false;
};
