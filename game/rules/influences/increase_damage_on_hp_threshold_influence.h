#pragma once
// Below the threshold, cards of its hero (or of every hero) on monsters deal "Damage multiplier" x
// counter more.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/on_hp_below_threshold_influence.h"

class DskIncreaseDamageOnHpThresholdInfluence : public DskOnHPBelowThresholdInfluence,
                                                public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskIncreaseDamageOnHpThresholdInfluence)
 public:
  using DskOnHPBelowThresholdInfluence::DskOnHPBelowThresholdInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
};
