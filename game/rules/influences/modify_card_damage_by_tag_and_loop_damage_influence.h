#pragma once
// Climbs by one with each matching card up to "Damage Limit", then starts again from 0; never ends
// by itself.
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"
#include "game/rules/influences/modify_card_damage_influence.h"

class DskModifyCardDamageByTagAndLoopDamageInfluence : public DskModifyCardDamageInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDamageByTagAndLoopDamageInfluence)
 public:
  using DskModifyCardDamageInfluence::DskModifyCardDamageInfluence;
  bool ShowsCounter() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override { return DskInfluenceInstanceBase::ShouldBeRemoved(arena); }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};
