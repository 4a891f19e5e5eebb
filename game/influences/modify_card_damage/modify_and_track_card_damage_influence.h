#pragma once
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/modify_card_damage/modify_card_damage_influence.h"

// The bonus grows with each consecutive matching card and falls back to one step after another card.
class DskModifyAndTrackCardDamageInfluence : public DskModifyCardDamageInfluence {
  VYR_DECLARE_CLASS(DskModifyAndTrackCardDamageInfluence)
 public:
  using DskModifyCardDamageInfluence::DskModifyCardDamageInfluence;
  bool ShowsCounter() override { return true; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
};
