#pragma once
// Base of the influences that let a hero play a card it lacks the mana for, paying what is missing
// otherwise. The exchange follows the dragged card: the drag lowers the card's cost to the hero's
// mana, the use pays, the drag's end restores the cost.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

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
