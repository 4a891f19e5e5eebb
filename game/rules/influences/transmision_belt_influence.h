#pragma once
// The owner draws a card whenever one of its contraptions (influences tagged "Contraption tag")
// charges up.
#include <cstdint>
#include <map>

#include "game/rules/influences/influence_instance_base.h"

class DskInfluenceGroup;

class DskTransmisionBeltInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskTransmisionBeltInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The contraptions of the group whose counters rose since the last look; forgets those gone and
  // records new ones without counting them.
  int32_t CountRaisedContraptions(DskInfluenceGroup* group);

 private:
  std::map<int32_t, int32_t> lastCounters_;
};
