#pragma once
// Influences that change damage as it is computed, or reward their hero for the damage it deals and
// the monsters it kills: a monster's cap on the HP cards take from it in a heroes' turn, extra card
// damage while no monster means to attack, a pan against one attack type, damage turned into
// stamina, a heal per kill and a one-off loot crate.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// On a monster: the counter is the HP cards may still take from it this heroes' turn; it returns to
// the base cap at each turn start, and cards of the tag raise both.
class DskCapDamageFromCardsSingleTurnInfluence : public DskInfluenceInstanceBase,
                                                 public IClampFinalCardDamageInfluence,
                                                 public IOnMonsterDamageInfluence {
  VYR_DECLARE_CLASS(DskCapDamageFromCardsSingleTurnInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  // The base cap starts at the class's counter.
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return true; }
  // A positive value moves the base cap by the same step, so a raise lasts beyond this turn.
  void SetCounter(int32_t value) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool EncodeState(Vyr::File* stream) override;
  bool DecodeState(Vyr::File* stream) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ClampFinalCardDamage(DskCardContext context, EmwDungObj* target, int32_t damage, int32_t extra,
                               bool applyExtra) override;
  // Card hits (flag 0x80) that took HP lower the counter.
  void OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* source, int32_t damage,
                        int32_t secondAmount, uint32_t flags) override;
  void OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context,
                            int32_t damage) override;

  int32_t GetBaseCap() const { return baseCap_; }

 private:
  int32_t baseCap_ = 0;
};

// "Extra damage" on each of its hero's card hits on a monster while no monster's chosen attack
// threatens that hero.
class DskBestPalInfluence : public DskInfluenceInstanceBase, public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskBestPalInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void SetCounter(int32_t value) override;
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
};

// Monster attacks of "Attack type" on its hero deal "Damage addition" + damage x "Damage multiplier".
class DskIronPanInfluence : public DskInfluenceInstanceBase, public IMonsterDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskIronPanInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int16_t ModifyMonsterDamage(DskMonsterObj* attacker, DskCharacterObj* target, int16_t damage) override;
};

// The HP its hero's hits take from monsters, kept in the counter; every full "Damage treshold" of it
// becomes "Influence gain" of the "Influence name" influence.
class DskLiftInfluence : public DskInfluenceInstanceBase, public IOnMonsterDamageInfluence {
  VYR_DECLARE_CLASS(DskLiftInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void SetCounter(int32_t value) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* source, int32_t damage,
                        int32_t secondAmount, uint32_t flags) override;
  void OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context,
                            int32_t damage) override;

 private:
  // A threshold below 1 is reported once per influence, not at every hit.
  bool badThresholdLogged_ = false;
};

// Heals its hero by the counter for each monster it kills that was there from the start, unless the
// kill ends the battle.
class DskHealOnMonsterKillInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskHealOnMonsterKillInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
};

// Its hero's next kill gives "Mana amount" mana and draws "Draw amount" cards; then it is gone.
class DskLootCrateInfluence : public DskInfluenceInstanceBase, public IOnMonsterKilledInfluence {
  VYR_DECLARE_CLASS(DskLootCrateInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterKilled(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* killer,
                       DskCardContextCache* cache) override;
  void OnCardKillsMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context) override;
};
