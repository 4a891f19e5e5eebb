#pragma once
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/modify_card_damage/modify_card_damage_influence.h"

// Applies to the damage of the next matching card and then ends.
class DskModifyCardDamageByTagAndRemoveAfterPlayInfluence : public DskModifyCardDamageInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDamageByTagAndRemoveAfterPlayInfluence)
 public:
  using DskModifyCardDamageInfluence::DskModifyCardDamageInfluence;
  bool ShowsCounter() override { return true; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
};
