#pragma once
// At every turn start gives the hero "Gained Influence" for each of its "Card id" cards, counter
// times.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskClippingsInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskClippingsInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};
