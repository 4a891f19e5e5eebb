#pragma once
// At the start of the heroes' turn, while an ally is at or below "HP threshold", its hero loses half
// its HP (topped up to "Self heal") and those allies are healed by that half.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskGoldFishInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskGoldFishInfluence)
 public:
  // Until an execution sets the presentation time, a step waits a second.
  explicit DskGoldFishInfluence(std::string name) : DskInfluenceInstanceBase(std::move(name)) {
    presentationTimer_.Set(1.0f);
  }
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  // Writes the heal and the healed allies, then forgets them.
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  // Heals the allies the record names that are living heroes of this board.
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void HealTargets(DskDungeon* arena);

  int32_t GetHealAmount() const { return healAmount_; }
  size_t GetTargetCount() const { return targets_.size(); }

 private:
  std::vector<Vyr::WeakRef> targets_;
  int32_t healAmount_ = 0;
};
