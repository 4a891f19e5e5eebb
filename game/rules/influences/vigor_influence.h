#pragma once
// Pays the missing mana with "Exhchange ratio" stacks per mana of the owner's "Influence name";
// the stacks are taken at the drag's start and given back when the card is not used.
#include <cstdint>

#include "game/rules/influences/exchange_mana_influence.h"
#include "game/rules/influences/influence_instance_base.h"

class DskVigorInfluence : public DskExchangeManaInfluence {
  VYR_DECLARE_CLASS(DskVigorInfluence)
 public:
  using DskExchangeManaInfluence::DskExchangeManaInfluence;
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool CanExchange(DskDungeon* arena, int16_t missingMana) override;
  void OnStartTracking(DskDungeon* arena) override;
  void OnEndTracking(DskDungeon* arena) override;
  // The owner's influence the stacks come from, or null.
  DskInfluenceInstanceBase* GetTrackedInfluence(DskDungeon* arena) const;

 private:
  int32_t Ratio() const;
};
