#pragma once
// Influences that change a card's damage by its hero's health, the hit monster's ring or section,
// and that reward a hero below a share of its maximum HP.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// After its hero has lost more than "HP threshold" HP in a turn, cards on monsters deal more.
class DskIncreaseDamageIfHurtThisTurnInfluence : public DskInfluenceInstanceBase,
                                                 public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskIncreaseDamageIfHurtThisTurnInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override;
  bool IsGlobal() override { return false; }
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
  bool IsHurt() const { return hurt_; }

 private:
  bool hurt_ = false;
  int32_t recordedHP_ = 0;
};

// Its hero's cards on monsters deal "Damage multiplier" times the damage while the hero is at or
// below "Hp fraction threshold" of its maximum HP.
class DskModifyCardDamageByHpFractionInfluence : public DskInfluenceInstanceBase,
                                                 public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskModifyCardDamageByHpFractionInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
  int32_t GetModifiedDamage_Multiplicative(DskCardContext context, EmwDungObj* target, int32_t damage) override;
};

// Its hero's cards deal the counter more on monsters in the hero's own or in another section.
class DskModifyCardsDamageBySectionInfluence : public DskInfluenceInstanceBase, public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskModifyCardsDamageBySectionInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
};

// Its hero's cards deal more or less on monsters in the near or far ring, never below "Minimal
// damage".
class DskModifyCardsDamageByRangeInfluence : public DskInfluenceInstanceBase, public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskModifyCardsDamageByRangeInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
};

// Base of the influences that act while their hero's HP is below "HP percentage threshold" of its
// maximum; lit exactly then.
class DskOnHPBelowThresholdInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnHPBelowThresholdInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void Tick(IDskRunningBattle* controller) override;
  // HP < floor(maximum HP x threshold), for the linked hero on that board.
  bool IsBelowThreshold(DskDungeon* arena);
};

// Below the threshold, cards of its hero (or of every hero) on monsters deal "Damage multiplier" x
// counter more.
class DskIncreaseDamageOnHpThresholdInfluence : public DskOnHPBelowThresholdInfluence,
                                                public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskIncreaseDamageOnHpThresholdInfluence)
 public:
  using DskOnHPBelowThresholdInfluence::DskOnHPBelowThresholdInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
};

// Below the threshold at the turn start or the heroes' turn end, another influence of the hero grows
// by "Influence change multiplier" x counter.
class DskChangeInfluenceCounterOnHpThresholdInfluence : public DskOnHPBelowThresholdInfluence {
  VYR_DECLARE_CLASS(DskChangeInfluenceCounterOnHpThresholdInfluence)
 public:
  using DskOnHPBelowThresholdInfluence::DskOnHPBelowThresholdInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;

 private:
  bool fired_ = false;
};

// Below the threshold its hero draws and gets more at the turn start and pays less HP for cards.
class DskBalancingOnEdgeInfluence : public DskOnHPBelowThresholdInfluence,
                                    public IModifyBeginTurnDrawInfluence,
                                    public IModifyHPLossCostInfluence,
                                    public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskBalancingOnEdgeInfluence)
 public:
  using DskOnHPBelowThresholdInfluence::DskOnHPBelowThresholdInfluence;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  int32_t ModifyTurnDraw(DskCharacterObj* hero, int32_t count) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
  int16_t ModifyHPLossCost(DskCardContext context, int16_t cost) override;

 private:
  bool Applies(DskDungeon* arena, DskCharacterObj* hero);
};
