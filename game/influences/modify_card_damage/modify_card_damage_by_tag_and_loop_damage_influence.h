#pragma once
#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/modify_card_damage/modify_card_damage_influence.h"

// Climbs by one with each matching card up to "Damage Limit", then starts again from 0; never ends
// by itself.
class DskModifyCardDamageByTagAndLoopDamageInfluence : public DskModifyCardDamageInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDamageByTagAndLoopDamageInfluence)
 public:
  using DskModifyCardDamageInfluence::DskModifyCardDamageInfluence;
  bool ShowsCounter() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override { return DskInfluenceInstanceBase::ShouldBeRemoved(arena); }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};
