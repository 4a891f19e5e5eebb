#pragma once
// A fixed total ("Damage") once, at the first turn start, over at most "Monster count" monsters
// when that is above 0.
#include <cstdint>
#include <optional>

#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/split_damage_influence.h"

class DskSplitDamageOnBattleBeginInfluence : public DskSplitDamageInfluence {
  VYR_DECLARE_CLASS(DskSplitDamageOnBattleBeginInfluence)
 public:
  using DskSplitDamageInfluence::DskSplitDamageInfluence;

  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int16_t GetTotalDamage(DskDungeon* arena) override;
  int32_t GetExecutionPhase() override { return PHASE_TURN_START; }
  std::optional<int32_t> GetMaxTargets() override;
};
