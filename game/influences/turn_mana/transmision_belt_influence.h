#pragma once
#include <cstdint>
#include <map>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

class DskInfluenceGroup;

// The owner draws a card whenever one of its contraptions (influences tagged "Contraption tag")
// charges up.
class DskTransmisionBeltInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskTransmisionBeltInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void Tick(DskBattleControllerBase* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The contraptions of the group whose counters rose since the last look; forgets those gone and
  // records new ones without counting them.
  int32_t CountRaisedContraptions(DskInfluenceGroup* group);

 private:
  std::map<int32_t, int32_t> lastCounters_;
};
