#pragma once
// Counts its hero's kills in the counter; after a won battle, every full threshold of kills acts.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskOnMonsterKillCountAfterBattleInfluence : public DskInfluenceInstanceBase,
                                                  public IOnMonsterKilledInfluence,
                                                  public IOnVictoryInfluence {
  VYR_DECLARE_CLASS(DskOnMonsterKillCountAfterBattleInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void SetCounter(int32_t value) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
  void OnVictory(DskDungeon* arena) override;
  virtual void PerformAction(DskDungeon* arena, int32_t steps) = 0;

 protected:
  // The kills one step takes; below 1 no step is ever taken.
  virtual int32_t KillsPerStep() = 0;
  virtual bool NonSummonedOnly() = 0;

 private:
  bool Counts(EmwDungObj* killer, DskMonsterObj* monster);
};
