#pragma once
// Webs counter cards of its hero that are not webbed yet, at the next turn start, then ends.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskWebCardsInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskWebCardsInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;

 private:
  int32_t lastPhase_ = 0;
};
