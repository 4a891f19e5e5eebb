#pragma once
// Applies to cards of one type ("Card Type"), of the linked hero only or of any hero ("Owner only").
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/modify_card_damage_influence.h"

class DskModifyCardDamageByTypeInfluence : public DskModifyCardDamageInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDamageByTypeInfluence)
 public:
  using DskModifyCardDamageInfluence::DskModifyCardDamageInfluence;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool AppliesTo(const DskCardContext& context, EmwDungObj* target) override;
};
