/*
 * Fills in the hooks of an after-battle kill counter: the two protected ones say how kills are
 * counted, and PerformAction pays out.
 */
#pragma once
// Heals "Heal multiplier" per "Monster killed threshold" kills after a won battle.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/on_monster_kill_count_after_battle_influence.h"

class DskHealForKillCountAfterBattleInfluence : public DskOnMonsterKillCountAfterBattleInfluence {
  VYR_DECLARE_CLASS(DskHealForKillCountAfterBattleInfluence)
 public:
  using DskOnMonsterKillCountAfterBattleInfluence::DskOnMonsterKillCountAfterBattleInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Takes the number of steps earned, not of kills; the healing grows in proportion to it.
  void PerformAction(DskDungeon* arena, int32_t steps) override;

 protected:
  int32_t KillsPerStep() override;
  bool NonSummonedOnly() override;
};
