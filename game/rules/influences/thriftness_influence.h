/*
 * Declares a hero-bound influence that hooks into kills twice, through OnMonsterKilled and
 * OnCardKillsMonster, and also into turn execution, counter changes and removal. What it fetches
 * is set by parameters declared on the influence class, which instances share, while the tally of
 * uses belongs to each instance.
 */
#pragma once
// Up to counter times a turn, a kill by its hero fetches a card tagged "Card tag" into the hand.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskThriftnessInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskThriftnessInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;

 private:
  bool Fetch(DskCharacterObj* hero);
  // Kept per instance, so two such influences do not use up each other's allowance.
  int32_t usesThisTurn_ = 0;
};
