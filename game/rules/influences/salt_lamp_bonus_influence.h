#pragma once
// Adds the counter to every card of the owner on monsters until the end of the heroes' turn (given by
// DskSaltLampInfluence).
#include <cstdint>

#include "game/rules/influences/card_bonus_influence_base.h"
#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"

class DskSaltLampBonusInfluence : public DskCardBonusInfluenceBase, public IOnMonsterDamageInfluence {
  VYR_DECLARE_CLASS(DskSaltLampBonusInfluence)
 public:
  using DskCardBonusInfluenceBase::DskCardBonusInfluenceBase;
  // The counter starts at "Bonus damage".
  void Init(DskInfluenceClass* influenceClass, uint32_t linkedCharacterId) override;
  bool ShowsCounter() override { return true; }
  bool ShouldBeRemoved(DskDungeon* arena) override;
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int32_t GetModifiedDamage_Additive(DskCardContext context, EmwDungObj* target, int32_t damage) override;
  void OnMonsterDamaged(DskDungeon*, DskMonsterObj*, EmwDungObj*, int32_t, int32_t, uint32_t) override {}
  void OnCardDamagesMonster(DskCharacterObj* hero, DskMonsterObj* monster, DskCardContext context,
                            int32_t damage) override;
};
