#pragma once
// Monster attacks of "Attack type" on its hero deal "Damage addition" + damage x "Damage multiplier".
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskIronPanInfluence : public DskInfluenceInstanceBase, public IMonsterDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskIronPanInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return false; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int16_t ModifyMonsterDamage(DskMonsterObj* attacker, DskCharacterObj* target, int16_t damage) override;
};
