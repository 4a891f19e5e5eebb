/*
 * Keeps a single number, bonus_, which BeginExecute or DecodeExecution sets and ModifyTurnMana
 * adds to the mana of the heroes it reaches.
 */
#pragma once
// A hero that ends its turn with no mana left gives the allowed heroes "ManaBonus" x counter mana
// next turn.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskFruitsOfLabourInfluence : public DskInfluenceInstanceBase, public IModifyManaInfluence {
  VYR_DECLARE_CLASS(DskFruitsOfLabourInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // Also true once the counter has fallen to zero or below.
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void EncodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DecodeExecution(Vyr::File* stream, const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t ModifyTurnMana(DskDungeon* arena, DskCharacterObj* hero, int32_t mana) override;
  int32_t GetBonus() const { return bonus_; }

 private:
  // Stays in force until the next end of the heroes' turn or the next decoded record; zero means
  // no extra mana and no effects.
  int32_t bonus_ = 0;
};
