#pragma once
// Caps the attack damage of the counter monsters predicted to hit hardest. The choice is remade every
// frame of the heroes' turn and kept through the monsters' turn.
#include <cstdint>
#include <vector>

#include "game/rules/influences/influence_hooks.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskLimitHighestMonsterDamageInfluence : public DskInfluenceInstanceBase, public IMonsterDamageModifierInfluence {
  VYR_DECLARE_CLASS(DskLimitHighestMonsterDamageInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  void BeginExecute(const DskInfluenceExecution& execution) override;
  void Tick(IDskRunningBattle* controller) override;
  void DeclareParams(DskInfluenceClass* influenceClass) override;
  int16_t ModifyMonsterDamage(DskMonsterObj* attacker, DskCharacterObj* target, int16_t damage) override;
  // Chooses the capped monsters again on the arena.
  void RefreshCappedMonsters(DskDungeon* arena);
  const std::vector<uint32_t>& GetCappedMonsters() const { return capped_; }

 private:
  std::vector<uint32_t> capped_;
  bool refreshing_ = true;
};
