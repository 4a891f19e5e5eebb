#pragma once
// Adds counter x "Damage bonus per stack" to its owner's cards on monsters, near targets only with
// "Near range only".
#include <cstdint>

#include "game/rules/influences/card_bonus_influence_base.h"
#include "game/rules/influences/influence_hooks.h"

class DskBaitInfluence : public DskCardBonusInfluenceBase {
  VYR_DECLARE_CLASS(DskBaitInfluence)
 public:
  using DskCardBonusInfluenceBase::DskCardBonusInfluenceBase;
  bool ShowsCounter() override { return true; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};
