#pragma once
// Influences that count or answer kills and damage dealt to monsters: monster strength for a
// neighbour's death or an unharmed chief, random strength changes, new influences for kills and
// damage, a first-kill heal and eggs laid for every death.
#include <cstdint>
#include <vector>

#include "game/rules/influences/influence_bases.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// Belongs to a monster: another monster dying in its monster's section and ring makes it stronger
// by the counter.
class DskAmokInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskAmokInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;

 private:
  // Its own living monster when `other` is another monster in the same section and ring.
  DskMonsterObj* Neighbour(DskDungeon* arena, DskMonsterObj* other);
};

// A kill of a monster that was not summoned, or an activation, adds "screws" and "crystals" to its
// hero, each while the hero holds fewer than its threshold.
class DskBuffaloInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence, public ICardActivable {
  VYR_DECLARE_CLASS(DskBuffaloInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
  void Activate(DskCardContext context) override;

 private:
  void Grant(DskDungeon* arena, DskCharacterObj* hero);
};

// Counts its hero's kills in a turn; reaching "Monsters threshold" raises another influence of the
// hero.
class DskChangeInfleunceCountOnMonstersThresholdKillInfluence : public DskInfluenceInstanceBase,
                                                               public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskChangeInfleunceCountOnMonstersThresholdKillInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext) override {}
};

// Sums the damage its hero deals to monsters in a turn; the first time it reaches "Damage
// threshold", another influence of the hero grows by "Increase value".
class DskIncreaseInfluenceCountOnTotalDamageDealtInfluence : public DskInfluenceInstanceBase,
                                                            public IOnMonsterDamageInfluence {
  VYR_DECLARE_CLASS(DskIncreaseInfluenceCountOnTotalDamageDealtInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* source, int32_t damage,
                        int32_t secondAmount, uint32_t flags) override;
  void OnCardDamagesMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext, int32_t) override {}

 private:
  bool triggered_ = false;
};

// While its counter is not 0, its hero's first kill heals "Heal amount" and spends it.
class DskFirstBloodInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskFirstBloodInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext) override {}

 private:
  int32_t healAmount_ = 0;
  bool defaultEffect_ = false;
};

// Belongs to a monster: every death adds eggs to the counter; at the end of the monsters' turn as
// many monsters of "Monster type" hatch near it.
class DskLayingEggsInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskLayingEggsInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext) override {}

 private:
  void SpawnEggs(DskDungeon* arena);
};

// Belongs to a monster: at the end of each monsters' turn in which its monster was not hurt, every
// monster grows stronger by the counter.
class DskChieftainInfluence : public DskIncreaseMonstersStrengthInfluence, public IOnMonsterDamageInfluence {
  VYR_DECLARE_CLASS(DskChieftainInfluence)
 public:
  using DskIncreaseMonstersStrengthInfluence::DskIncreaseMonstersStrengthInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* source, int32_t damage,
                        int32_t secondAmount, uint32_t flags) override;
  void OnCardDamagesMonster(DskCharacterObj*, DskMonsterObj*, DskCardContext, int32_t) override {}
  bool IsHurt() const { return hurt_; }

 private:
  bool hurt_ = false, hurtLate_ = false;
  int32_t lastPhase_ = -1;
};

// At each turn start, "Monster count" random monsters change strength by the counter; the peers
// replay the same choice.
class DskModifyRandomMonsterStrengthInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskModifyRandomMonsterStrengthInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  const std::vector<uint32_t>& GetChosenIds() const { return chosen_; }

 private:
  std::vector<uint32_t> chosen_;
};
