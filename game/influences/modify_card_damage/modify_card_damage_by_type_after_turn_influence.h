#pragma once
#include <cstdint>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/modify_card_damage/modify_card_damage_by_type_influence.h"

// From turn "Starting Turn" on, adds "Additional damage" once per hit; its counter shows the turn.
class DskModifyCardDamageByTypeAfterTurnInfluence : public DskModifyCardDamageByTypeInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDamageByTypeAfterTurnInfluence)
 public:
  using DskModifyCardDamageByTypeInfluence::DskModifyCardDamageByTypeInfluence;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool AppliesTo(const DskCardContext& context, EmwDungObj* target) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};
