#pragma once
// On a hero: every monster attack on that hero deals more, by at least 1.
#include <cstdint>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance_base.h"

class DskModifyMonsterDamageInfluence : public DskInfluenceInstanceBase, public IMonsterDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskModifyMonsterDamageInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int16_t ModifyMonsterDamage(DskMonsterObj* attacker, DskCharacterObj* target, int16_t damage) override;
};
