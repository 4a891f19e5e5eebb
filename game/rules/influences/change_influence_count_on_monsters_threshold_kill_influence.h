/*
 * Declares an influence that hears of kills through the monster-killed hook and takes part in the
 * battle phases through BeginExecute. It is not global and shows its counter.
 */
#pragma once
// Counts its hero's kills in a turn; reaching "Monsters threshold" raises another influence of the
// hero.
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskChangeInfluenceCountOnMonstersThresholdKillInfluence : public DskInfluenceInstanceBase,
                                                                public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskChangeInfluenceCountOnMonstersThresholdKillInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  // Does nothing, so a kill made with a card matters to this class only when it also arrives
  // through OnMonsterKilled.
  void OnCardKillsMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext) override {}
};
