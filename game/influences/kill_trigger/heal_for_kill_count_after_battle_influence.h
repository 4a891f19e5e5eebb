/*
 * Turns a battle's kill count into healing: the base does the counting, and this class supplies
 * the step size, the filter and the heal.
 */
#pragma once
#include <cstdint>

#include "game/influences/influence_hooks.h"
#include "game/influences/influence_instance.h"
#include "game/influences/kill_trigger/on_monster_kill_count_after_battle_influence.h"

// Heals "Heal multiplier" per "Monster killed threshold" kills after a won battle.
class DskHealForKillCountAfterBattleInfluence : public DskOnMonsterKillCountAfterBattleInfluence {
  VYR_DECLARE_CLASS(DskHealForKillCountAfterBattleInfluence)
 public:
  using DskOnMonsterKillCountAfterBattleInfluence::DskOnMonsterKillCountAfterBattleInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // Receives steps, not kills: with a threshold of 3, six kills make 2 steps.
  void PerformAction(DskDungeon* arena, int32_t steps) override;

 protected:
  int32_t KillsPerStep() override;
  // Tells the base whether summoned monsters stay out of the count.
  bool NonSummonedOnly() override;
};
