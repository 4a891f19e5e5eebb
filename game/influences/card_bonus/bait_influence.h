#pragma once
#include <cstdint>

#include "game/influences/card_bonus/card_bonus_influence_base.h"
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"

// + counter x "Damage bonus per stack", near targets only with "Near range only".
class DskBaitInfluence : public DskCardBonusInfluenceBase {
  VYR_DECLARE_CLASS(DskBaitInfluence)
 public:
  using DskCardBonusInfluenceBase::DskCardBonusInfluenceBase;
  bool ShowsCounter() override { return true; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};
