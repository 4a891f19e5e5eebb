#pragma once
// Adds "Extra damage" to its owner's tagged cards on monsters; wears off one step per round.
#include <cstdint>

#include "game/rules/influences/card_bonus_influence_base.h"
#include "game/rules/influences/influence_instance.h"

class DskObsidianDustInfluence : public DskCardBonusInfluenceBase {
  VYR_DECLARE_CLASS(DskObsidianDustInfluence)
 public:
  using DskCardBonusInfluenceBase::DskCardBonusInfluenceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};
