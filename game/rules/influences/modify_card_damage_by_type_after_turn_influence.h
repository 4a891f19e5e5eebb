#pragma once
// From turn "Starting Turn" on, adds "Additional damage" once per hit; its counter shows the turn.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/modify_card_damage_by_type_influence.h"

class DskModifyCardDamageByTypeAfterTurnInfluence : public DskModifyCardDamageByTypeInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDamageByTypeAfterTurnInfluence)
 public:
  using DskModifyCardDamageByTypeInfluence::DskModifyCardDamageByTypeInfluence;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool AppliesTo(const DskCardContext& context, EmwDungObj* target) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};
