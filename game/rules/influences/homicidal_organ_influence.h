#pragma once
// Adds "Extra damage" to its owner's cards on monsters when the number of skills in the owner's hand
// compares to "Skill count" as chosen.
#include <cstdint>

#include "game/rules/influences/card_bonus_influence_base.h"
#include "game/rules/influences/influence_hooks.h"

class DskHomicidalOrganInfluence : public DskCardBonusInfluenceBase {
  VYR_DECLARE_CLASS(DskHomicidalOrganInfluence)
 public:
  using DskCardBonusInfluenceBase::DskCardBonusInfluenceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};
