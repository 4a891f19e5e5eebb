#pragma once
// Undoes the cost changes of one freeze, once, and is gone.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskFrozenRevertInvisibleInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskFrozenRevertInvisibleInfluence)
 public:
  // A changed card: its id and the change made to its cost.
  struct Change {
    uint16_t cardId;
    int32_t delta;
  };

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool IsShownInBar() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void SetChanges(std::vector<Change> changes) { changes_ = std::move(changes); }
  const std::vector<Change>& GetChanges() const { return changes_; }

 private:
  std::vector<Change> changes_;
};
