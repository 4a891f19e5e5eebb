#pragma once
// Its hero's cards on monsters deal "Damage multiplier" times the damage while the hero is at or
// below "Hp fraction threshold" of its maximum HP.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskModifyCardDamageByHpFractionInfluence : public DskInfluenceInstanceBase,
                                                 public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDamageByHpFractionInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
  int32_t GetModifiedDamage_Multiplicative(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};
