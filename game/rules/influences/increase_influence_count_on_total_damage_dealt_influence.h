#pragma once
// Sums the damage its hero deals to monsters in a turn; the first time it reaches "Damage
// threshold", another influence of the hero grows by "Increase value".
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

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
