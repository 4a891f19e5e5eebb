#pragma once
// Gives "Mana bonus" after every "No of summoned cards" plays of summoned cards.
#include <cstdint>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskSaltInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskSaltInfluence)
 public:
  // The rarity of cards summoned during a battle.
  static constexpr uint8_t kSummonedRarity = 4;

  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
};
