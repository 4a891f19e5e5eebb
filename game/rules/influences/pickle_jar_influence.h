#pragma once
// Counts the HP its hero's hits take from monsters each turn; reaching "Damage threshold" gives
// "Mana gain" once per turn.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskPickleJarInfluence : public DskInfluenceInstanceBase, public IOnMonsterDamageInfluence {
  VYR_DECLARE_CLASS(DskPickleJarInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  void SetCounter(int32_t value) override;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  void OnMonsterDamaged(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* source, int32_t damage,
                        int32_t secondAmount, uint32_t flags) override;
  // Lights up while a card is about to feed the jar.
  void OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context,
                            int32_t damage) override;
  bool HasFiredThisTurn() const { return firedThisTurn_; }

 private:
  bool firedThisTurn_ = false;
};
