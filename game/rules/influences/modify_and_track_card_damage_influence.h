#pragma once
// The bonus grows with each consecutive matching card and falls back to one step after another card.
#include "game/rules/influences/modify_card_damage_influence.h"

class DskModifyAndTrackCardDamageInfluence : public DskModifyCardDamageInfluence {
  VYR_DECLARE_CLASS(DskModifyAndTrackCardDamageInfluence)
 public:
  using DskModifyCardDamageInfluence::DskModifyCardDamageInfluence;
  bool ShowsCounter() override { return true; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
};
