#pragma once
// Influences that let a hero play a card it lacks the mana for, paying what is missing otherwise:
// with its own HP or with stacks of another influence. The exchange follows the dragged card: the
// drag lowers the card's cost to the hero's mana, the use pays, the drag's end restores the cost.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

class DskExchangeManaInfluence : public DskInfluenceInstanceBase, public IModifyCostCheckInfluence {
  VYR_DECLARE_CLASS(DskExchangeManaInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Active while a card is tracked; tells the hand to check its cards after a change.
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  // The owner's card is offered for play when the missing mana can be exchanged.
  bool IgnoresCostCheck(DskCardContext context) override;

  virtual bool CanExchange(DskDungeon* arena, int16_t missingMana) = 0;
  virtual void OnExchangeCommitted(DskDungeon* arena, DskCharacterObj* hero) {}
  virtual void OnStartTracking(DskDungeon* arena) {}
  virtual void OnEndTracking(DskDungeon* arena) {}

  // Whether the owner carries an influence named in "Exceptions".
  bool HasException(DskDungeon* arena) const;
  DskCardInstance* GetTrackedCard() const;
  bool IsCommitted() const { return committed_; }
  int16_t GetMissingMana() const { return missingMana_; }

 private:
  Vyr::WeakRef trackedCard_;
  bool committed_ = false;
  bool playabilityChanged_ = false;
  int16_t missingMana_ = 0;
};

// Pays the missing mana with a piercing hit on the hero.
class DskBurritoInfluence : public DskExchangeManaInfluence {
  VYR_DECLARE_CLASS(DskBurritoInfluence)
 public:
  static constexpr uint32_t kHitMs = 250;
  static constexpr uint8_t kHitKind = 12;

  using DskExchangeManaInfluence::DskExchangeManaInfluence;
  bool CanExchange(DskDungeon* arena, int16_t) override { return !HasException(arena); }
  void OnExchangeCommitted(DskDungeon* arena, DskCharacterObj* hero) override;
};

// Pays the missing mana with "Exhchange ratio" stacks per mana of the owner's "Influence name";
// the stacks are taken at the drag's start and given back when the card is not used.
class DskVigorInfluence : public DskExchangeManaInfluence {
  VYR_DECLARE_CLASS(DskVigorInfluence)
 public:
  using DskExchangeManaInfluence::DskExchangeManaInfluence;
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  bool CanExchange(DskDungeon* arena, int16_t missingMana) override;
  void OnStartTracking(DskDungeon* arena) override;
  void OnEndTracking(DskDungeon* arena) override;
  // The owner's influence the stacks come from, or null.
  DskInfluenceInstanceBase* GetTrackedInfluence(DskDungeon* arena) const;

 private:
  int32_t Ratio() const;
};
