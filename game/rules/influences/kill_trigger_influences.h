#pragma once
// Influences that act when their hero kills a monster: tagged cards fetched or new cards added,
// random cards discarded, block given, and kills counted into healing after a won battle.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// While monsters remain, a kill by its hero takes tagged cards from the draw and discard piles into
// the hand and adds new tagged cards; "Once per turn" limits it to the first kill of a turn.
class DskOnMonsterKillInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskOnMonsterKillInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;

 private:
  bool firedThisTurn_ = false;
};

// While monsters remain, a kill by a hero of this machine discards counter random cards of its hand.
class DskDemonicRevengeInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskDemonicRevengeInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return GetCounter() > 1; }
  bool IsGlobal() override { return true; }
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
};

// Up to counter times a turn, a kill by its hero fetches a card tagged "Card tag" into the hand.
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
  int32_t usesThisTurn_ = 0;
};

// A kill gives counter block to the killer or to every hero of this machine.
class DskBlockOnKillInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskBlockOnKillInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;

 private:
  bool Counts(EmwDungObj* killer);
};

// Counts its hero's kills in the counter; after a won battle, every full threshold of kills acts.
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

// Heals "Heal multiplier" per "Monster killed threshold" kills after a won battle.
class DskHealForKillCountAfterBattleInfluence : public DskOnMonsterKillCountAfterBattleInfluence {
  VYR_DECLARE_CLASS(DskHealForKillCountAfterBattleInfluence)
 public:
  using DskOnMonsterKillCountAfterBattleInfluence::DskOnMonsterKillCountAfterBattleInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void PerformAction(DskDungeon* arena, int32_t steps) override;

 protected:
  int32_t KillsPerStep() override;
  bool NonSummonedOnly() override;
};
