#pragma once
// Adds "Damage bonus" to its owner's tagged cards on monsters in the chosen distance bands; wears off
// one step per round.
#include <cstdint>

#include "game/rules/influences/card_bonus_influence_base.h"
#include "game/rules/influences/influence_instance.h"

class DskEagleEyeInfluence : public DskCardBonusInfluenceBase {
  VYR_DECLARE_CLASS(DskEagleEyeInfluence)
 public:
  using DskCardBonusInfluenceBase::DskCardBonusInfluenceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};
