#pragma once
// Applies to the damage of the next matching card and then ends.
#include "game/rules/influences/modify_card_damage_influence.h"

class DskModifyCardDamageByTagAndRemoveAfterPlayInfluence : public DskModifyCardDamageInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDamageByTagAndRemoveAfterPlayInfluence)
 public:
  using DskModifyCardDamageInfluence::DskModifyCardDamageInfluence;
  bool ShowsCounter() override { return true; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
};
