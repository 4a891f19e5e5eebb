#pragma once
// Influences with a rule of their own on card damage or on the block a card gives: extra damage and
// multiplied self-block, a damage change in the middle range ring, damage that grows each turn
// ended without block, and block a hero cannot give itself.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

// + "extra_damage" on anything but heroes; a hero's block to itself x "block_multiplier".
class DskRageCageInfluence : public DskInfluenceInstanceBase,
                             public ICardDamageModifierInfluence,
                             public ICardParamValueModifierInfluence {
  VYR_DECLARE_CLASS(DskRageCageInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
  int32_t GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver, int32_t value) override;
};

// Arrow and quarrel cards change by counter x "Damage multiplier" on targets in the middle ring,
// until the end of the monsters' turn.
class DskShakyHandsInfluence : public DskInfluenceInstanceBase, public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskShakyHandsInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void Tick(IDskRunningBattle* controller) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  bool ExecuteStep(const DskInfluenceStep& step) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }

 private:
  bool ownerEffectsPlayed_ = false;
};

// Reacts to a heroes' turn that ends while its hero has no block.
class DskOnTurnEndWithoutBlockInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnTurnEndWithoutBlockInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnTurnEndWithoutBlock() = 0;
};

// Grows by one each heroes' turn that ends without block and adds its counter to the hero's cards.
class DskIncreaseDamageOnNoBlockOnTurnEndInfluence : public DskOnTurnEndWithoutBlockInfluence,
                                                     public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskIncreaseDamageOnNoBlockOnTurnEndInfluence)
 public:
  using DskOnTurnEndWithoutBlockInfluence::DskOnTurnEndWithoutBlockInfluence;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnTurnEndWithoutBlock() override { SetCounter(GetCounter() + 1); }
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
};

// The block a hero's own cards give that hero is 0; lasts `counter` monster turns.
class DskCantBlockInfluence : public DskInfluenceInstanceBase, public ICardParamValueModifierInfluence {
  VYR_DECLARE_CLASS(DskCantBlockInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedParamValue(DskCardContext context, uint8_t kind, EmwDungObj* receiver, int32_t value) override;
};
